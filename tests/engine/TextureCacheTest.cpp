/*
 * Checks how TextureCache shares, counts, drops and reloads textures. The tests use a cache of
 * their own rather than the shared one, so counts start at zero. The cache owns one reference to
 * each texture, and the pointers it returns add none.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using engine::Texture2D;
using engine::TextureCache;

const std::string kDataDir = std::string(VORN_TEST_DATA_DIR) + "/engine";

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::FileUtils::shared()->setResourceRoot(kDataDir);
    }
    void TearDown() override {
        // Emptied first, so that textures holding a GL name are released while the hooks of the
        // test are still installed.
        cache.removeAllTextures();
        Texture2D::setGLHooks({});
        engine::FileUtils::shared()->setResourceRoot("");
        engine::setLogToStderr(true);
    }

    TextureCache cache;
};

TEST_F(TextureCacheTest, NameAndFullPathGiveOneTexture) {
    Texture2D* byName = cache.addImage("palette-3x2.png");
    ASSERT_NE(byName, nullptr);
    // The short name is resolved to its full path before the lookup, so both spellings meet in one
    // entry.
    EXPECT_EQ(cache.addImage(kDataDir + "/palette-3x2.png"), byName);
    EXPECT_EQ(cache.textureForKey("palette-3x2.png"), byName);
    EXPECT_EQ(cache.count(), 1u);
    // Adding the file twice leaves the count at 1: the cache's own reference, with nothing added
    // for the caller.
    EXPECT_EQ(byName->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, MissingFilesGiveNull) {
    EXPECT_EQ(cache.addImage("nothing.png"), nullptr);
    // An empty name is refused as well, and neither failure may leave an entry behind.
    EXPECT_EQ(cache.addImage(""), nullptr);
    EXPECT_EQ(cache.textureForKey("nothing.png"), nullptr);
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    Texture2D* held = cache.addImage("palette-3x2.png");
    Texture2D* loose = cache.addImage("grey16-2x2.png");
    ASSERT_NE(held, nullptr);
    ASSERT_NE(loose, nullptr);
    // Now held has two references and loose only the one from the cache. A count of one is what
    // marks a texture as unused, so only loose is dropped.
    held->retain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.textureForKey("palette-3x2.png"), held);
    EXPECT_EQ(cache.textureForKey("grey16-2x2.png"), nullptr);
    cache.removeTextureForKey("palette-3x2.png");
    EXPECT_EQ(cache.count(), 0u);
    // Removing the key gives up the cache's reference but not the one taken above, so the texture
    // lives until the release below.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
}

TEST_F(TextureCacheTest, ImagesAreCachedUnderTheirKey) {
    engine::Image image;
    ASSERT_TRUE(image.initWithRGBA(1, 1, {9, 9, 9, 9}));
    Texture2D* texture = cache.addImage(image, "shot");
    ASSERT_NE(texture, nullptr);
    // A key already in the cache returns its texture, and no second one is made from the image.
    EXPECT_EQ(cache.addImage(image, "shot"), texture);
    EXPECT_EQ(cache.textureForKey("shot"), texture);
    cache.removeTexture(texture);
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, ReloadAfterLostContextUploadsEveryTextureAgain) {
    unsigned next = 0;
    // Every upload takes the next number as its name, so a fresh name can be told from an old one.
    Texture2D::setGLHooks({[&next](Texture2D&) { return ++next; }, [](unsigned) {}});
    Texture2D* a = cache.addImage("palette-3x2.png");
    Texture2D* b = cache.addImage("grey16-2x2.png");
    ASSERT_TRUE(a->upload());
    ASSERT_TRUE(b->upload());
    unsigned before[] = {a->getName(), b->getName()};
    cache.reloadAllTextures();
    EXPECT_NE(a->getName(), before[0]);
    EXPECT_NE(b->getName(), before[1]);
    EXPECT_NE(a->getName(), 0u);
    // Two first uploads and two repeats: each texture went up again exactly once.
    EXPECT_EQ(next, 4u);
}

}  // namespace
