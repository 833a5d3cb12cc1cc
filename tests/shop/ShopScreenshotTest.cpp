#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/shop/VornShop.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "tests/shop/ShopFixture.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A headless picture of the garage, drawn with GL into an offscreen
// framebuffer and kept in the build folder as "screen-shop.png".
class ShopScreenshotTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        if (!context.create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
    }

    void TearDown() override {
        ShopFixture::TearDown();
        engine::Director::shared()->setRenderer(nullptr);
    }

    const unsigned char* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    }

    // Whether the rectangle holds more than one colour.
    bool hasDetail(int x0, int y0, int x1, int y1) const {
        const unsigned char* first = pixel(x0, y0);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixel(x, y);
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(p[c] - first[c]) > 40) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    engine::EGLOffscreenContext context;
    engine::GLRenderer renderer;
    std::vector<unsigned char> rgba;
};

TEST_F(ShopScreenshotTest, ShowsCarouselPreviewPanelAndBalances) {
    setBalances(12345, 67, 850);
    showShop();
    rig->stepSeconds(0.5f);
    ASSERT_TRUE(context.readPixels(rgba));
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRGBA(kWidth, kHeight, rgba));
    EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-shop.png",
                                   engine::Image::FileFormat::PNG));

    EXPECT_TRUE(hasDetail(40, 295, 140, 315)) << "the coin balance";
    EXPECT_TRUE(hasDetail(250, 120, 330, 200)) << "the carousel's selected car";
    EXPECT_TRUE(hasDetail(260, 90, 340, 140)) << "the car preview";
    EXPECT_TRUE(hasDetail(125, 70, 200, 150)) << "the stat panel";
    EXPECT_TRUE(hasDetail(30, 40, 90, 260)) << "the tabs";
}

}  // namespace
