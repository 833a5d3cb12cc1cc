/*
 * Decodes the loose images and textures and checks the sizes that drawing depends on. Names come
 * from ContentNames, and fullPath() settles which file stands for a name at the current scale, so
 * the backdrop test reads the resolved path to know which size to expect.
 */
#include "tests/content/ContentFixture.h"
#include "tests/content/ContentNames.h"

namespace {

class ImageContentTest : public ContentFixture {};

TEST_P(ImageContentTest, LooseImagesDecode) {
    for (const std::string& name : ContentNames::looseImages()) {
        int width = 0, height = 0;
        EXPECT_TRUE(decodePNG(fullPath(name), width, height)) << fullPath(name);
    }
}

TEST_P(ImageContentTest, RepeatedTexturesArePowersOfTwo) {
    for (const std::string& name : ContentNames::textures()) {
        int width = 0, height = 0;
        ASSERT_TRUE(decodePNG(fullPath(name), width, height)) << name;
        EXPECT_TRUE(isPowerOfTwo(width) && isPowerOfTwo(height)) << name << " " << width << "x" << height;
    }
}

TEST_P(ImageContentTest, BackdropsCoverTheDesignScreen) {
    const float scale = GetParam();
    for (const char* name : {"vornwinners.png", "shopback.png", "main-back.png", "store_back.png",
                             "buy-back-50.png", "liveloadback.png", "background.png"}) {
        int width = 0, height = 0;
        ASSERT_TRUE(decodePNG(fullPath(name), width, height)) << name;
        // Single-size art stays at phone size; twins double it.
        const bool twin = fullPath(name).find("-hd.png") != std::string::npos;
        // A "-hd.png" file must be 960 by 640; a file without that suffix must be 480 by 320 even
        // at the larger scale.
        EXPECT_EQ(width, 480 * (twin ? 2 : 1)) << name;
        EXPECT_EQ(height, 320 * (twin ? 2 : 1)) << name;
        // A doubled file may be picked only when the scale is above 1.
        EXPECT_TRUE(scale > 1.0f || !twin) << name;
    }
}

CONTENT_TEST_AT_BOTH_SCALES(ImageContentTest);

}  // namespace
