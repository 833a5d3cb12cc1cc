#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/menus/VornMenu.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "tests/mainmenu/MainMenuFixture.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A headless picture of the main menu, drawn with GL into an offscreen
// framebuffer and kept in the build folder as "screen-main-menu.png".
class MainMenuScreenshotTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        if (!context.create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
    }

    void TearDown() override {
        MainMenuFixture::TearDown();
        engine::Director::shared()->setRenderer(nullptr);
    }

    const unsigned char* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    }

    // Whether the picture differs from the plain background somewhere in the rectangle.
    bool differsFromBackground(int x0, int y0, int x1, int y1) const {
        const unsigned char* background = pixel(300, 60);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixel(x, y);
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(p[c] - background[c]) > 40) {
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

TEST_F(MainMenuScreenshotTest, ShowsTitleButtonsAndCliff) {
    setUpReturningPlayer();
    showMenu();
    rig->stepSeconds(0.5f);
    ASSERT_TRUE(context.readPixels(rgba));
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRGBA(kWidth, kHeight, rgba));
    EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-main-menu.png",
                                   engine::Image::FileFormat::PNG));

    EXPECT_TRUE(differsFromBackground(120, 240, 360, 260)) << "the title";
    EXPECT_TRUE(differsFromBackground(100, 90, 160, 110)) << "play";
    EXPECT_TRUE(differsFromBackground(30, 25, 50, 45)) << "shop";
    EXPECT_TRUE(differsFromBackground(455, 15, 465, 25)) << "settings";
    EXPECT_TRUE(differsFromBackground(400, 80, 470, 120)) << "the cliff";
}

}  // namespace
