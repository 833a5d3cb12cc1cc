/*
 * Covers the way from an atlas file to drawn quads: SpriteFrameCache reads the atlas, its frames
 * point at a texture shared through TextureCache, and Sprite and SpriteBatchNode turn those frames
 * into vertices. The tests load atlases from VisualFixtures or write small ones of their own, then
 * look frames up by name and check geometry, ownership and failure handling. The cache is a shared
 * object, so what a test loads is visible to sprites created by frame name without being passed to
 * them.
 */
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "tests/engine/VisualFixtures.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // Members are built in this order, so the engine rig exists before the fixture files and
    // before the shared cache is first fetched.
    testing_support::EngineTestRig rig;
    testing_support::VisualFixtures files;
    SpriteFrameCache* cache = SpriteFrameCache::shared();
};

// One lookup and its expected result; rect, offset and original are compared just when the frame
// is found.
struct FrameCase {
    const char* name;
    bool found;
    Rect rect;
    Point offset;
    Size original;
};

TEST_F(SpriteFrameCacheTest, FindsFramesWithTheirAtlasData)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    const FrameCase cases[] = {
        {"red.png", true, Rect(0, 0, 32, 32), Point(0, 0), Size(32, 32)},
        {"green.png", true, Rect(32, 0, 32, 32), Point(2, -3), Size(40, 44)},
        {"red", false, {}, {}, {}},
        {"other.png", false, {}, {}, {}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteFrame* frame = cache->spriteFrameByName(c.name);
        // Stops the test on a mismatch, so the checks below never see a null frame.
        ASSERT_EQ(frame != nullptr, c.found);
        if (frame) {
            EXPECT_EQ(frame->getRect(), c.rect);
            EXPECT_EQ(frame->getOffset(), c.offset);
            EXPECT_EQ(frame->getOriginalSize(), c.original);
            EXPECT_FALSE(frame->isRotated());
        }
    }
}

TEST_F(SpriteFrameCacheTest, AtlasSheetIsTheSameTextureAsTheCachedImageAndTheBatch)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.otherAtlas()));
    engine::Texture2D* sheet = engine::TextureCache::shared()->addImage(files.sheet());
    ASSERT_NE(sheet, nullptr);
    // Pointers are compared on purpose: two atlases naming one image must share one texture, since
    // a batch takes only sprites that use its own.
    EXPECT_EQ(cache->spriteFrameByName("red.png")->getTexture(), sheet);
    EXPECT_EQ(cache->spriteFrameByName("other.png")->getTexture(), sheet);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(files.sheet());
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), sheet);
    EXPECT_EQ(sheet->getPixelsWide(), 64);
    EXPECT_EQ(sheet->getPixelsHigh(), 32);
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasRemovesOnlyTheFramesItSupplied)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.otherAtlas()));
    engine::SpriteFrame* byHand = engine::SpriteFrame::create(cache->spriteFrameByName("red.png")->getTexture(),
                                                              Rect(0, 0, 8, 8));
    cache->addSpriteFrame(byHand, "red.png");  // replaces the atlas's frame of that name

    cache->removeSpriteFramesFromFile(files.atlas());

    EXPECT_FALSE(cache->hasSpriteFrame("green.png"));
    // Removal must go by the frames the atlas supplied and not by its names alone, or this
    // replacement would disappear with green.png.
    EXPECT_EQ(cache->spriteFrameByName("red.png"), byHand);
    EXPECT_TRUE(cache->hasSpriteFrame("other.png"));
    // The atlas can be loaded again afterwards.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    EXPECT_TRUE(cache->hasSpriteFrame("green.png"));
}

TEST_F(SpriteFrameCacheTest, UnusedFramesArePurgedAndUsedOnesKept)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    // References still waiting in the pool would make new frames look used, so they are dropped
    // before the purge.
    engine::AutoreleasePool::shared()->drain();
    engine::SpriteFrame* kept = cache->spriteFrameByName("red.png");
    // This reference beyond the cache's own is what marks red.png as used; green.png has none and
    // goes.
    kept->retain();

    cache->removeUnusedSpriteFrames();

    EXPECT_TRUE(cache->hasSpriteFrame("red.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("green.png"));
    kept->release();
}

TEST_F(SpriteFrameCacheTest, NumbersThatAreNotFiniteNeverPlaceAFrame)
{
    files.writeSolidPNG("odd.png", 16, 0, 0, 0);
    // Used as a printf format: the three slots take the name, the rectangle and the offset.
    const std::string frame = "<key>%s</key><dict><key>frame</key><string>%s</string><key>offset</key>"
                              "<string>%s</string></dict>";
    auto entry = [&frame](const char* name, const char* rect, const char* offset) {
        char text[512];
        std::snprintf(text, sizeof text, frame.c_str(), name, rect, offset);
        return std::string(text);
    };
    files.write("odd.plist", "<plist><dict><key>frames</key><dict>" + entry("nan.png", "{{nan,0},{8,8}}", "{0,0}") +
                                 entry("huge.png", "{{0,0},{1e39,8}}", "{0,0}") +
                                 entry("moved.png", "{{0,0},{8,8}}", "{inf,2}") +
                                 "</dict><key>metadata</key><dict><key>textureFileName</key><string>odd.png</string>"
                                 "</dict></dict></plist>");
    // Bad entries don't fail the whole atlas. A bad rectangle drops its frame, while a bad offset
    // keeps the frame and resets both coordinates, the valid 2 included.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.path("odd.plist")));
    EXPECT_EQ(cache->spriteFrameByName("nan.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("huge.png"), nullptr);
    engine::SpriteFrame* moved = cache->spriteFrameByName("moved.png");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->getOffset(), Point(0, 0));
}

TEST_F(SpriteFrameCacheTest, UnreadableAtlasesFailWithALogLine)
{
    files.writeSolidPNG("lonely.png", 4, 0, 0, 0);
    const struct {
        const char* file;
        const char* contents;
    } cases[] = {
        {"missing.plist", nullptr},
        {"nosheet.plist",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
         "<string>gone.png</string></dict></dict></plist>"},
        {"broken.plist", "<plist><dict><key>frames</key>"},
    };
    testing_support::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.contents) {
            folder.write(c.file, c.contents);
        }
        // Clearing first ensures that the log line checked below comes from this case.
        rig.clearRecordings();
        EXPECT_FALSE(cache->addSpriteFramesWithFile(folder.path(c.file)));
        EXPECT_FALSE(rig.logLines().empty());
    }
}

TEST_F(SpriteFrameCacheTest, MissingFrameGivesALoggedEmptySprite)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("nowhere.png");
    // An unknown name still yields a sprite, empty and without a texture, so callers get an object
    // they can give a frame to later.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(rig.logged("nowhere.png"));
    // It can be given a frame later.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    EXPECT_TRUE(sprite->setDisplayFrameWithName("red.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_FALSE(sprite->setDisplayFrameWithName("still-nowhere.png"));
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameIsPlacedByItsOffsetInTheOriginalSize)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("green.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 44));
    const engine::TexturedQuad& quad = sprite->getQuad();
    // Centre offset (2, -3) plus half the trimmed margin (4, 6).
    EXPECT_FLOAT_EQ(quad.bottomLeft.x, 6);
    EXPECT_FLOAT_EQ(quad.bottomLeft.y, 3);
    // The quad covers the trimmed 32 x 32 pixels and not the 40 x 44 content size: 6 + 32 = 38 and
    // 3 + 32 = 35.
    EXPECT_FLOAT_EQ(quad.topRight.x, 38);
    EXPECT_FLOAT_EQ(quad.topRight.y, 35);
    // Right half of the 64-pixel sheet.
    EXPECT_FLOAT_EQ(quad.bottomLeft.u, 0.5f);
    EXPECT_FLOAT_EQ(quad.topRight.u, 1.0f);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->spriteFrameByName("green.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(cache->spriteFrameByName("red.png")));
}

TEST_F(SpriteFrameCacheTest, SpriteColourAndOpacityTintEveryCorner)
{
    engine::Sprite* sprite = engine::Sprite::create(files.sheet());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    sprite->setColor(engine::Color3B(10, 20, 30));
    sprite->setOpacity(40);
    for (const engine::TexturedVertex* v : {&sprite->getQuad().bottomLeft, &sprite->getQuad().topRight}) {
        // Colour is stored unscaled by opacity: red stays 10 at opacity 40. Two opposite corners
        // stand in for the four.
        EXPECT_EQ(v->color, engine::Color4B(10, 20, 30, 40));
    }
    sprite->setBlendAdditive(true);
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::additive());
}

TEST_F(SpriteFrameCacheTest, BatchRefusesSpritesOfAnotherTextureAndGrows)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    // Room for two quads at first, so five children force the batch to grow.
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(files.sheet(), 2);
    ASSERT_NE(batch, nullptr);
    for (int i = 0; i < 5; ++i) {
        batch->addChild(engine::Sprite::createWithSpriteFrameName(i % 2 ? "red.png" : "green.png"));
    }
    // This sprite has a texture of its own, so the batch logs a message and the count stays at
    // five.
    batch->addChild(engine::Sprite::create(files.writeSolidPNG("blue.png", 4, 0, 0, 255)));
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    EXPECT_GE(batch->getCapacity(), 5u);
    EXPECT_TRUE(rig.logged("SpriteBatchNode"));
    batch->getChildren()[0]->setVisible(false);
    // A hidden sprite remains a child but contributes no quad.
    EXPECT_EQ(batch->collectQuads().size(), 4u);
}

TEST_F(SpriteFrameCacheTest, BatchPlacesAGrandchildThatIgnoresItsParentInTheBatchSpace)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile(files.atlas()));
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(files.sheet(), 4);
    ASSERT_NE(batch, nullptr);
    engine::Sprite* carrier = engine::Sprite::createWithSpriteFrameName("green.png");
    carrier->setPosition(Point(300, 200));
    // The carrier is moved and turned so that applying its transform would put the part far from
    // (50, 60).
    carrier->setRotation(90);
    batch->addChild(carrier);
    engine::Sprite* part = engine::Sprite::createWithSpriteFrameName("red.png");
    part->setIgnoreParentTransform(true);
    part->setPosition(Point(50, 60));
    carrier->addChild(part);

    const std::vector<engine::TexturedQuad>& quads = batch->collectQuads();
    ASSERT_EQ(quads.size(), 2u);
    // Quads come parent first, so index 1 is the part. The midpoint of opposite corners is its
    // centre whatever the rotation.
    const engine::TexturedQuad& placed = quads[1];
    const float midX = (placed.bottomLeft.x + placed.topRight.x) / 2;
    const float midY = (placed.bottomLeft.y + placed.topRight.y) / 2;
    EXPECT_NEAR(midX, 50, 0.01);
    EXPECT_NEAR(midY, 60, 0.01);
}

}  // namespace
