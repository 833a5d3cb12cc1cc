/*
 * Builds the full main menu with two chat lines, opens the chat, lets the animations run and then
 * reads the framebuffer back once; the checks after that look only at this one picture. They
 * compare pixels with the one at (300, 60) instead of with fixed colours, so a changed background
 * does not break them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/menus/VornMenuChat.h"
#include "tests/mainmenu/MenuPanelsFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

// A headless picture of the main menu with the world chat open and the food
// truck arrived, kept in the build folder as "screen-main-menu-panels.png".
class PanelsScreenshotTest : public MenuPanelsFixture {
protected:
    void SetUp() override {
        MenuPanelsFixture::SetUp();
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    // Runs after a skip in SetUp as well, so close() is also reached when open() has failed.
    void TearDown() override {
        MenuPanelsFixture::TearDown();
        shot.close();
    }

    // Whether a pixel is darker than the menu's background at the reference point.
    bool darkerThanBackground(int x, int y) const {
        // The three colour channels are summed and must fall more than 120 below the reference:
        // with a background sum of 600, a pixel counts as darker from 479 down.
        const unsigned char* p = shot.pixel(x, y);
        const unsigned char* background = shot.pixel(300, 60);
        return p[0] + p[1] + p[2] + 120 < background[0] + background[1] + background[2];
    }

    bool differsFromBackground(int x0, int y0, int x1, int y1) const {
        return shot.differsFrom(shot.pixel(300, 60), x0, y0, x1, y1);
    }

    HeadlessPicture shot;
};

TEST_F(PanelsScreenshotTest, ShowsTheOpenChatAndTheArrivedTruck) {
    setUpReturningPlayer();
    answerServerTime(kServerSeconds);
    VornMenu* menu = showFullMenu();
    app().addChatText("Anyone up for a race?", "Bob", 2600, 3);
    app().addChatText("Joined World", "Cy", 12000, 5);
    chatOf(menu)->chatExpand(nullptr);
    rig->stepSeconds(3.5f);
    // Fatal, because the pixel checks below have nothing to read without a picture.
    ASSERT_TRUE(shot.takeOfFramebuffer());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-main-menu-panels.png"));

    EXPECT_TRUE(darkerThanBackground(200, 20)) << "the open panel dims the left half";
    EXPECT_FALSE(darkerThanBackground(300, 60)) << "the right half stays as it is";
    EXPECT_TRUE(differsFromBackground(10, 220, 230, 300)) << "rows at the panel's top";
    EXPECT_TRUE(differsFromBackground(320, 100, 380, 140)) << "the truck at its stop";
}

}  // namespace
