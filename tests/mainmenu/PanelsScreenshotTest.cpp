#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/menus/VornMenuChat.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "tests/mainmenu/MenuPanelsFixture.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A headless picture of the main menu with the world chat open and the food
// truck arrived, kept in the build folder as "screen-main-menu-panels.png".
class PanelsScreenshotTest : public MenuPanelsFixture {
protected:
    void SetUp() override {
        MenuPanelsFixture::SetUp();
        if (!context.create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
    }

    void TearDown() override {
        MenuPanelsFixture::TearDown();
        engine::Director::shared()->setRenderer(nullptr);
    }

    const unsigned char* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    }

    // Whether a pixel is darker than the menu's background at the reference point.
    bool darkerThanBackground(int x, int y) const {
        const unsigned char* p = pixel(x, y);
        const unsigned char* background = pixel(300, 60);
        return p[0] + p[1] + p[2] + 120 < background[0] + background[1] + background[2];
    }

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

TEST_F(PanelsScreenshotTest, ShowsTheOpenChatAndTheArrivedTruck) {
    setUpReturningPlayer();
    answerServerTime(kServerSeconds);
    VornMenu* menu = showFullMenu();
    app().addChatText("Anyone up for a race?", "Bob", 2600, 3);
    app().addChatText("Joined World", "Cy", 12000, 5);
    chatOf(menu)->chatExpand(nullptr);
    rig->stepSeconds(3.5f);
    ASSERT_TRUE(context.readPixels(rgba));
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRGBA(kWidth, kHeight, rgba));
    EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-main-menu-panels.png",
                                   engine::Image::FileFormat::PNG));

    EXPECT_TRUE(darkerThanBackground(200, 20)) << "the open panel dims the left half";
    EXPECT_FALSE(darkerThanBackground(300, 60)) << "the right half stays as it is";
    EXPECT_TRUE(differsFromBackground(10, 220, 230, 300)) << "rows at the panel's top";
    EXPECT_TRUE(differsFromBackground(320, 100, 380, 140)) << "the truck at its stop";
}

}  // namespace
