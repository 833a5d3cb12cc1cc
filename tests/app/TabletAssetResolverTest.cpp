/*
 * Checks how asset names are swapped for their "-hd" versions at tablet scale 2 and left alone at
 * scale 1. The choice is tested by name through the static calls, by the lines logged on the way,
 * and finally through an engine file lookup with real files behind it. The scale, the log sink and
 * the lookup resolver are process-wide, so the fixture sets what it needs and resets all of them
 * afterwards.
 */
#include "Classes/app/TabletAssetResolver.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "tests/app/SaveFolder.h"

namespace {

class TabletAssetResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // Keeps the message and ignores the tag. The sink captures this fixture, so TearDown has
        // to remove it before the fixture goes away.
        engine::setLogSink([this](const std::string&, const std::string& line) { lines.push_back(line); });
        TabletAssetResolver::setTabletScale(2.0f);
    }
    void TearDown() override {
        TabletAssetResolver::setTabletScale(1.0f);
        engine::FileUtils::shared()->setLookupResolver(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    std::vector<std::string> lines;
};

struct NameCase {
    const char* name;
    const char* served;
};

}  // namespace

// The suffix goes before the last dot, so car.v2.png becomes car.v2-hd.png. Some names keep their
// form in spite of an extension that otherwise qualifies, such as square.png and laser.plist, and
// a name that already has the suffix does not get a second one.
TEST_F(TabletAssetResolverTest, NamesAtScaleTwo) {
    const NameCase cases[] = {
        {"trophy.png", "trophy-hd.png"},
        {"ba-chat.fnt", "ba-chat-hd.fnt"},
        {"vornsprites.plist", "vornsprites-hd.plist"},
        {"level3.lvl", "level3-hd.lvl"},
        {"car.v2.png", "car.v2-hd.png"},
        {"vorn1.svg", "vorn1.svg"},
        {"bluegrass1.mp3", "bluegrass1.mp3"},
        {"laser.plist", "laser.plist"},
        {"snow.plist", "snow.plist"},
        {"square.png", "square.png"},
        {"Default.png", "Default.png"},
        {"testvorn6.png", "testvorn6.png"},
        {"Fireball.png", "Fireball-hd.png"},
        {"trophy-hd.png", "trophy-hd.png"},
        {"noextension", "noextension"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(TabletAssetResolver::fullPathFromRelativePath(c.name), c.served) << c.name;
        EXPECT_EQ(TabletAssetResolver::fileDataName(c.name), c.served) << c.name;
    }
}

TEST_F(TabletAssetResolverTest, ExtensionsCountAnywhereInTheName) {
    // The test makes no such file: ".png" inside the name is enough for a yes, even though the
    // name ends in ".txt".
    EXPECT_TRUE(TabletAssetResolver::fileExists("atlas.png.txt"));
    EXPECT_FALSE(TabletAssetResolver::fileExists("atlas.txt"));
}

TEST_F(TabletAssetResolverTest, ScaleOneLeavesEveryNameAndLogsNothing) {
    TabletAssetResolver::setTabletScale(1.0f);
    for (const char* name : {"trophy.png", "ba-chat.fnt", "vorn1.svg"}) {
        EXPECT_EQ(TabletAssetResolver::fullPathFromRelativePath(name), name);
        EXPECT_EQ(TabletAssetResolver::fullPathFromRelativeFile(name), name);
        EXPECT_EQ(TabletAssetResolver::fileDataName(name), name);
        // At scale 1 even trophy.png, which has an "-hd" name at scale 2, is answered with no.
        EXPECT_FALSE(TabletAssetResolver::fileExists(name));
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(TabletAssetResolverTest, LookupsLogWhatTheyCheck) {
    TabletAssetResolver::fileDataName("trophy.png");
    EXPECT_EQ(lines, (std::vector<std::string>{"FILEDATA Checking trophy-hd.png", "checking HD file trophy-hd.png",
                                               "YES FILE", "Found HD!"}));
    lines.clear();
    TabletAssetResolver::fullPathFromRelativePath("square.png");
    // A qualifying extension on an excepted name ends in "NO FILE", while the svg below stops
    // after the check without a verdict.
    EXPECT_EQ(lines, (std::vector<std::string>{"Checking square-hd.png", "checking HD file square-hd.png", "NO FILE"}));
    lines.clear();
    TabletAssetResolver::fullPathFromRelativePath("vorn1.svg");
    EXPECT_EQ(lines, (std::vector<std::string>{"Checking vorn1-hd.svg", "checking HD file vorn1-hd.svg"}));
}

TEST_F(TabletAssetResolverTest, EngineLookupsGoThroughTheResolver) {
    SaveFolder content;
    content.write("atlas-hd.plist", std::string("big"));
    content.write("atlas.plist", std::string("small"));
    content.write("sheet-hd.png", std::string("sheet"));
    engine::FileUtils files;
    files.setResourceRoot(content.path());
    TabletAssetResolver::install(&files);

    EXPECT_EQ(files.fullPathForFilename("atlas.plist"), content.file("atlas-hd.plist"));
    EXPECT_EQ(files.fullPathFromRelativeFile("sheet.png", "atlas.plist"), content.file("sheet-hd.png"));
    // Nothing was written under sub, yet the path is formed: the directory comes from the second
    // argument and the suffix from the name.
    EXPECT_EQ(files.fullPathFromRelativeFile("sheet.png", "sub/atlas.plist"), content.file("sub/sheet-hd.png"));
    std::vector<unsigned char> data;
    ASSERT_TRUE(files.getFileData("atlas.plist", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "big");

    // The same lookup object now serves the small file, so the scale has to be read at each lookup
    // and an earlier answer must not be reused.
    TabletAssetResolver::setTabletScale(1.0f);
    ASSERT_TRUE(files.getFileData("atlas.plist", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "small");
}
