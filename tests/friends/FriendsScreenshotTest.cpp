#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/live/VornMatch.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "tests/friends/FriendsScreenFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

// A headless picture of the friends screen with Bob online and Cy offline,
// drawn with GL into an offscreen texture and kept in the build folder as
// "screen-friends.png".
class FriendsScreenshotTest : public FriendsScreenFixture {
protected:
    void SetUp() override {
        FriendsScreenFixture::SetUp();
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        FriendsScreenFixture::TearDown();
        shot.close();
    }

    HeadlessPicture shot;
};

TEST_F(FriendsScreenshotTest, ShowsTheTopBarTheButtonsAndTheRowsBehindTheBackground) {
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    answerWithBobAndCy(screen);
    frames(2);
    ASSERT_TRUE(shot.takeOfScene());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-friends.png"));
    unsigned char background[3];
    std::copy(shot.pixel(300, 60), shot.pixel(300, 60) + 3, background);
    EXPECT_TRUE(shot.drawn(screen->getCloseButton(), background)) << "the close button";
    EXPECT_TRUE(shot.drawn(screen->getLoginButton(), background)) << "the login button";
    EXPECT_TRUE(shot.drawn(screen->getCoinLabel(), background)) << "the coin count";
    EXPECT_TRUE(shot.drawn(screen->getCashLabel(), background)) << "the Bucks count";

    // The list lies behind the background's window: drawn without it.
    for (engine::Node* child : screen->getChildren()) {
        if (child->getZOrder() == -10) child->setVisible(false);
    }
    ASSERT_TRUE(shot.takeOfScene());
    std::copy(shot.pixel(300, 60), shot.pixel(300, 60) + 3, background);
    for (size_t k = 1; k < screen->getItems().size(); ++k) {
        EXPECT_TRUE(shot.drawn(screen->getItems()[k], background)) << "row " << k;
    }
}

}  // namespace
