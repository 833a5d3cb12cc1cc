#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/menus/VornMenu.h"
#include "tests/mainmenu/MainMenuFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

// A headless picture of the main menu, drawn with GL into an offscreen
// framebuffer and kept in the build folder as "screen-main-menu.png".
class MainMenuScreenshotTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        MainMenuFixture::TearDown();
        shot.close();
    }

    // Whether the picture differs from the plain background somewhere in the rectangle.
    bool differsFromBackground(int x0, int y0, int x1, int y1) const {
        return shot.differsFrom(shot.pixel(300, 60), x0, y0, x1, y1);
    }

    HeadlessPicture shot;
};

TEST_F(MainMenuScreenshotTest, ShowsTitleButtonsAndCliff) {
    setUpReturningPlayer();
    showMenu();
    rig->stepSeconds(0.5f);
    ASSERT_TRUE(shot.takeOfFramebuffer());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-main-menu.png"));

    EXPECT_TRUE(differsFromBackground(120, 240, 360, 260)) << "the title";
    EXPECT_TRUE(differsFromBackground(100, 90, 160, 110)) << "play";
    EXPECT_TRUE(differsFromBackground(30, 25, 50, 45)) << "shop";
    EXPECT_TRUE(differsFromBackground(455, 15, 465, 25)) << "settings";
    EXPECT_TRUE(differsFromBackground(400, 80, 470, 120)) << "the cliff";
}

}  // namespace
