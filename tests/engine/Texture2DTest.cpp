/*
 * Checks how Texture2D loads a PNG, converts it to a pixel format and hands it to the GL hooks. No
 * GL context is needed, as lambdas stand in for the upload and release calls. The hooks and the
 * default pixel format are static, so the fixture puts both back after each test.
 */
#include "engine/Texture2D.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::PixelFormat;
using engine::Texture2D;

// A full path, so these tests do not depend on the resource root.
const std::string kPalette = std::string(VORN_TEST_DATA_DIR) + "/engine/palette-3x2.png";

class Texture2DTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToStderr(false); }
    void TearDown() override {
        Texture2D::setGLHooks({});
        Texture2D::setDefaultPixelFormat(PixelFormat::RGBA8888);
        engine::setLogToStderr(true);
    }
};

TEST_F(Texture2DTest, SizeIsKnownBeforeDecoding) {
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithFile(kPalette));
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSize(), engine::Size(3, 2));
    EXPECT_EQ(texture->getPath(), kPalette);
    // Six pixels of four bytes each. After discardPixels the same 24 bytes come back, since a
    // texture that knows its path can decode the file again.
    EXPECT_EQ(texture->getPixels().size(), 24u);
    EXPECT_EQ(texture->getPixels()[0], 255);
    texture->discardPixels();
    EXPECT_EQ(texture->getPixels().size(), 24u);
    texture->release();
}

TEST_F(Texture2DTest, TakesTheDefaultPixelFormatWhenMade) {
    struct Case {
        PixelFormat format;
        size_t bytes;
    };
    // The 3 by 2 image has 6 pixels: 24 bytes at four per pixel, 12 in either 16-bit format.
    const Case cases[] = {{PixelFormat::RGBA8888, 24}, {PixelFormat::RGBA4444, 12}, {PixelFormat::RGB565, 12}};
    for (const Case& c : cases) {
        Texture2D::setDefaultPixelFormat(c.format);
        Texture2D* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithFile(kPalette));
        // The default is put back before the checks, so they pass only if the texture took its
        // format earlier instead of looking it up on use.
        Texture2D::setDefaultPixelFormat(PixelFormat::RGBA8888);
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_EQ(texture->getPixels().size(), c.bytes);
        texture->release();
    }
    EXPECT_EQ(Texture2D::getDefaultPixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(Texture2DTest, FlagsDefaultToLinearAndClamped) {
    Texture2D texture;
    EXPECT_TRUE(texture.isLinearFiltering());
    EXPECT_FALSE(texture.isRepeatWrapping());
    texture.setLinearFiltering(false);
    texture.setRepeatWrapping(true);
    EXPECT_FALSE(texture.isLinearFiltering());
    EXPECT_TRUE(texture.isRepeatWrapping());
}

TEST_F(Texture2DTest, UploadAndReleaseGoThroughTheHooks) {
    std::vector<unsigned> released;
    int uploads = 0;
    // The hook returns 0 if it finds no pixels, so a good name also proves that the pixels were
    // there during the upload. Names are 40 plus the call number. Both hooks refer to locals, so
    // the texture must be released inside the test.
    Texture2D::setGLHooks({[&uploads](Texture2D& texture) {
                               ++uploads;
                               return texture.getPixels().empty() ? 0u : 40u + static_cast<unsigned>(uploads);
                           },
                           [&released](unsigned name) { released.push_back(name); }});
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithFile(kPalette));
    EXPECT_EQ(texture->getName(), 0u);
    ASSERT_TRUE(texture->upload());
    EXPECT_EQ(texture->getName(), 41u);
    // A texture that already has a name reports success without calling the hook again, which
    // keeps uploads at 1.
    EXPECT_TRUE(texture->upload());
    EXPECT_EQ(uploads, 1);
    // Forgets name 41 without passing it to the release hook, as the name died with its context.
    // The next upload gets 42, and that is the only name released at the end.
    texture->invalidateGLTexture();
    ASSERT_TRUE(texture->upload());
    EXPECT_EQ(texture->getName(), 42u);
    texture->release();
    EXPECT_EQ(released, (std::vector<unsigned>{42u}));
}

TEST_F(Texture2DTest, NoHooksMeansNoUpload) {
    Texture2D texture;
    ASSERT_TRUE(texture.initWithFile(kPalette));
    EXPECT_FALSE(texture.upload());
    EXPECT_EQ(texture.getName(), 0u);
}

TEST_F(Texture2DTest, MadeFromAnImageKeepsItsPixels) {
    engine::Image image;
    ASSERT_TRUE(image.initWithRGBA(1, 1, {1, 2, 3, 4}));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(image));
    // This texture has no path to decode from again, so discardPixels must leave its pixels in
    // place. An empty image is refused.
    texture.discardPixels();
    EXPECT_EQ(texture.getPixels(), (std::vector<unsigned char>{1, 2, 3, 4}));
    EXPECT_TRUE(texture.getPath().empty());
    Texture2D empty;
    EXPECT_FALSE(empty.initWithImage(engine::Image()));
}

TEST_F(Texture2DTest, RejectsFilesThatAreNotPNG) {
    Texture2D texture;
    EXPECT_FALSE(texture.initWithFile(std::string(VORN_TEST_DATA_DIR) + "/engine/missing.png"));
    // This file exists and can be read, so the failure has to come from its content, unlike the
    // missing file above.
    EXPECT_FALSE(texture.initWithFile(std::string(VORN_SOURCE_DIR) + "/engine/Texture2D.h"));
}

}  // namespace
