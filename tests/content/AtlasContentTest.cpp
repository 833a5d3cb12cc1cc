/*
 * Checks the sprite atlases and the track files in the content folder against the frames the game
 * asks for. The parameterised tests look atlases up through the game's resolver at phone and
 * tablet scale, and check their sheets, frame rectangles and loading through the frame cache. The
 * plain tests read property lists directly, to compare base atlases with their "-hd" twins and to
 * find names repeated from the start-up atlas. The last one collects decoration names from the SVG
 * tracks, adds their world variants and looks them up in the start-up atlas.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include "tests/content/ContentFixture.h"
#include "tests/content/ContentNames.h"

namespace {

class AtlasContentTest : public ContentFixture {};

// Checks one atlas: its sheet, every frame's rectangle, and the frames its screens ask for.
void expectValidAtlas(const std::string& atlas) {
    SCOPED_TRACE(atlas);
    const std::string plistPath = ContentFixture::fullPath(atlas);
    engine::Value root;
    // A failed ASSERT returns from this function only, so the calling loop still goes on to the
    // next atlas.
    ASSERT_TRUE(ContentFixture::readPlist(atlas, root)) << plistPath;
    const engine::Value& metadata = root["metadata"];
    EXPECT_EQ(metadata["format"].asInt(), 2);
    engine::Size declared;
    ASSERT_TRUE(ContentFixture::parseSize(metadata["size"].asString(), declared));

    // The sheet is named relative to the property list that was actually found, so a twin list
    // leads to the sheet beside it.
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
        // Ending exactly on the edge is allowed: in a sheet 512 wide, a frame 12 wide may start at
        // 500 but not at 501.
        EXPECT_LE(rect.origin.x + rect.size.width, width);
        EXPECT_LE(rect.origin.y + rect.size.height, height);
        EXPECT_FALSE(frame["rotated"].asBool(true));
        // Equal sizes mean that the frame is stored whole, without trimmed borders.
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
        // Both directions are checked: at scale 2 each list must be a twin, and at scale 1 none
        // may be.
        EXPECT_EQ(twin, GetParam() > 1.0f) << atlas;
    }
}

TEST_P(AtlasContentTest, FrameCacheServesTheFramesFromTheAtlasSheet) {
    for (const std::string& atlas : ContentNames::atlases()) {
        SCOPED_TRACE(atlas);
        // A new cache for each atlas, so a frame found below can't have been supplied by the atlas
        // before it.
        engine::SpriteFrameCache cache;
        ASSERT_TRUE(cache.addSpriteFramesWithFile(atlas));
        // Six is the length of ".plist": "vornsprites.plist" becomes "vornsprites.png".
        const std::string sheetName = atlas.substr(0, atlas.size() - 6) + ".png";
        // The race's sprite batches draw "vornsprites.png": the frames must share that texture.
        engine::Texture2D* sheet = engine::TextureCache::shared()->addImage(fullPath(sheetName));
        ASSERT_NE(sheet, nullptr);
        for (const std::string& name : ContentNames::framesOf(atlas)) {
            engine::SpriteFrame* frame = cache.spriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            // Compares the texture pointers, not the pictures: a second texture loaded from the
            // same file would fail.
            EXPECT_EQ(frame->getTexture(), sheet) << name;
        }
    }
}

// The touch-to-start and tap-anywhere buttons are "blank.png" scaled by 50 from the lower left
// corner, meant to cover the whole 480 x 320 screen.
TEST_P(AtlasContentTest, BlankFrameScaledByFiftyCoversTheScreen) {
    engine::SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("vornsprites.plist"));
    engine::SpriteFrame* blank = cache.spriteFrameByName("blank.png");
    ASSERT_NE(blank, nullptr);
    const float pixelsPerPoint = GetParam();
    // Dividing by the scale turns pixels into points. The frame needs at least 9.6 by 6.4 points,
    // since 480 / 50 is 9.6 and 320 / 50 is 6.4; at scale 2 that is 19.2 by 12.8 pixels.
    EXPECT_GE(blank->getOriginalSize().width / pixelsPerPoint * 50, 480.0f);
    EXPECT_GE(blank->getOriginalSize().height / pixelsPerPoint * 50, 320.0f);
}

CONTENT_TEST_AT_BOTH_SCALES(AtlasContentTest);

// The twins hold the same frames at twice the pixel size.
TEST(AtlasTwinTest, TwinFramesAreTwiceTheBaseSize) {
    // This test runs without the fixture, so it sets the content root itself and names the twin
    // files outright instead of relying on the tablet scale.
    engine::FileUtils* files = engine::FileUtils::shared();
    files->setResourceRoot(VORN_ASSET_DIR);
    for (const std::string& atlas : ContentNames::atlases()) {
        const std::string twin = atlas.substr(0, atlas.size() - 6) + "-hd.plist";
        engine::Value base, doubled;
        ASSERT_TRUE(engine::PlistReader::readFile(files->fullPathForFilename(atlas), base)) << atlas;
        ASSERT_TRUE(engine::PlistReader::readFile(files->fullPathForFilename(twin), doubled)) << twin;
        // With equal counts, finding each base name in the twin below proves that both hold the
        // same names, with no extras in the twin.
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

// The frame cache keeps the atlas that supplied a name last. A repeat of a start-up frame in
// another atlas would vanish with that atlas when its screen removes it, and would hand the
// race's sprite batches a frame of another sheet; so the start-up atlas alone holds them.
TEST(AtlasOverlapTest, NoAtlasRepeatsAFrameOfTheStartUpAtlas) {
    const std::string root = std::string(VORN_ASSET_DIR) + "/";
    // Base lists are compared with the base start-up atlas and twins with its twin, by full path,
    // so the tablet scale plays no part.
    for (const char* suffix : {"", "-hd"}) {
        engine::Value startUp;
        ASSERT_TRUE(engine::PlistReader::readFile(root + "vornsprites" + suffix + ".plist", startUp));
        for (const std::string& atlas : ContentNames::atlases()) {
            const std::string stem = atlas.substr(0, atlas.size() - 6);
            // The start-up atlas would match itself on each name.
            if (stem == "vornsprites") {
                continue;
            }
            const std::string file = root + stem + suffix + ".plist";
            engine::Value other;
            ASSERT_TRUE(engine::PlistReader::readFile(file, other)) << file;
            for (const auto& entry : other["frames"].asDict()) {
                EXPECT_EQ(startUp["frames"].find(entry.first), nullptr) << entry.first << " in " << file;
            }
        }
    }
}

// Decoration frame names ("spritebg_<angle>;<frame>") used by the generated tracks.
std::set<std::string> trackDecorations(size_t& trackCount) {
    // Captures only the file name after the semicolon: "spritebg_15;tree.png" gives "tree.png".
    // Excluding quotes from the middle part keeps a match from running on into the next attribute.
    const std::regex decoration("sprite[bf]g_[^;\"]*;([a-z0-9_.-]+\\.png)");
    std::set<std::string> frames;
    trackCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VORN_ASSET_DIR)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        ++trackCount;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // The regex iterator keeps pointing into this string, so it needs a name and must outlive
        // the loop.
        const std::string svg = text.str();
        for (std::sregex_iterator it(svg.begin(), svg.end(), decoration), end; it != end; ++it) {
            frames.insert((*it)[1].str());
        }
    }
    return frames;
}

// The world variant the race swaps in: "-2" in levels 4-6, "-3" for names beginning with
// b or g in 7-9, "-4" for names not beginning with b from level 10.
std::vector<std::string> withWorldVariants(const std::string& frame) {
    // Drops ".png"; the track pattern requires a character before it, so stem[0] exists.
    // "tree.png" gives the -2 and -4 variants, "bush.png" -2 and -3, and "grass.png" all three.
    const std::string stem = frame.substr(0, frame.size() - 4);
    std::vector<std::string> names = {frame, stem + "-2.png"};
    if (stem[0] == 'b' || stem[0] == 'g') names.push_back(stem + "-3.png");
    if (stem[0] != 'b') names.push_back(stem + "-4.png");
    return names;
}

TEST(TrackDecorationTest, EveryDecorationOfTheTracksIsARaceFrame) {
    engine::Value atlas;
    ASSERT_TRUE(engine::PlistReader::readFile(std::string(VORN_ASSET_DIR) + "/vornsprites.plist", atlas));
    size_t trackCount = 0;
    const std::set<std::string> decorations = trackDecorations(trackCount);
    // Without this check, a folder with no tracks would give an empty set and the loop below would
    // pass having tested nothing.
    ASSERT_GT(trackCount, 0u) << "no tracks in " << VORN_ASSET_DIR;
    for (const std::string& frame : decorations) {
        for (const std::string& name : withWorldVariants(frame)) {
            EXPECT_NE(atlas["frames"].find(name), nullptr) << "vornsprites lacks " << name;
        }
    }
}

}  // namespace
