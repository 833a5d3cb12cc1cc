#include <set>

#include "engine/FileUtils.h"
#include "engine/PlistReader.h"

#include "tests/content/ContentFixture.h"
#include "tests/content/ContentNames.h"

namespace {

class AtlasContentTest : public ContentFixture {};

// Checks one atlas: its sheet, every frame's rectangle, and the frames its screens ask for.
void expectValidAtlas(const std::string& atlas) {
    SCOPED_TRACE(atlas);
    const std::string plistPath = ContentFixture::fullPath(atlas);
    engine::Value root;
    ASSERT_TRUE(ContentFixture::readPlist(atlas, root)) << plistPath;
    const engine::Value& metadata = root["metadata"];
    EXPECT_EQ(metadata["format"].asInt(), 2);
    engine::Size declared;
    ASSERT_TRUE(ContentFixture::parseSize(metadata["size"].asString(), declared));

    const std::string sheet = ContentFixture::relativeTo(metadata["textureFileName"].asString(), plistPath);
    int width = 0, height = 0;
    ASSERT_TRUE(ContentFixture::decodePNG(sheet, width, height)) << sheet;
    EXPECT_EQ(engine::Size(width, height), declared);

    const engine::Value& frames = root["frames"];
    ASSERT_TRUE(frames.isDict());
    std::set<std::string> names;
    for (const auto& [name, frame] : frames.asDict()) {
        SCOPED_TRACE(name);
        names.insert(name);
        engine::Rect rect;
        engine::Size source;
        ASSERT_TRUE(ContentFixture::parseRect(frame["frame"].asString(), rect));
        ASSERT_TRUE(ContentFixture::parseSize(frame["sourceSize"].asString(), source));
        EXPECT_GE(rect.origin.x, 0);
        EXPECT_GE(rect.origin.y, 0);
        EXPECT_LE(rect.origin.x + rect.size.width, width);
        EXPECT_LE(rect.origin.y + rect.size.height, height);
        EXPECT_FALSE(frame["rotated"].asBool(true));
        EXPECT_EQ(rect.size, source);
    }
    for (const std::string& wanted : ContentNames::framesOf(atlas)) {
        EXPECT_EQ(names.count(wanted), 1u) << "missing frame " << wanted;
    }
}

TEST_P(AtlasContentTest, EveryAtlasHasItsSheetAndTheFramesItsScreensUse) {
    for (const std::string& atlas : ContentNames::atlases()) {
        expectValidAtlas(atlas);
    }
}

TEST_P(AtlasContentTest, TabletScaleLoadsTheTwinAtlases) {
    for (const std::string& atlas : ContentNames::atlases()) {
        const bool twin = fullPath(atlas).find("-hd.plist") != std::string::npos;
        EXPECT_EQ(twin, GetParam() > 1.0f) << atlas;
    }
}

CONTENT_TEST_AT_BOTH_SCALES(AtlasContentTest);

// The twins hold the same frames at twice the pixel size.
TEST(AtlasTwinTest, TwinFramesAreTwiceTheBaseSize) {
    engine::FileUtils* files = engine::FileUtils::shared();
    files->setResourceRoot(VORN_ASSET_DIR);
    for (const std::string& atlas : ContentNames::atlases()) {
        const std::string twin = atlas.substr(0, atlas.size() - 6) + "-hd.plist";
        engine::Value base, doubled;
        ASSERT_TRUE(engine::PlistReader::readFile(files->fullPathForFilename(atlas), base)) << atlas;
        ASSERT_TRUE(engine::PlistReader::readFile(files->fullPathForFilename(twin), doubled)) << twin;
        ASSERT_EQ(base["frames"].size(), doubled["frames"].size()) << atlas;
        for (const auto& [name, frame] : base["frames"].asDict()) {
            engine::Size small, large;
            ASSERT_TRUE(ContentFixture::parseSize(frame["sourceSize"].asString(), small));
            ASSERT_TRUE(ContentFixture::parseSize(doubled["frames"][name]["sourceSize"].asString(), large))
                << twin << " lacks " << name;
            EXPECT_EQ(large, small * 2.0f) << name;
        }
    }
}

}  // namespace
