#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

// A headless picture of the lobby of a bot race, drawn with GL into an
// offscreen texture and kept in the build folder as "screen-lobby.png".
class LobbyScreenshotTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        LobbyFixture::TearDown();
        shot.close();
    }

    HeadlessPicture shot;
};

TEST_F(LobbyScreenshotTest, ShowsTheFourCardsTheStatusAndTheCloseButton) {
    app().setBotGamePercentage(1.0f);
    ASSERT_NE(openLobby(LobbyModePublic), nullptr);
    seconds(0.5f);
    ASSERT_TRUE(shot.takeOfScene());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-lobby.png"));

    unsigned char background[3];
    std::copy(shot.pixel(240, 240), shot.pixel(240, 240) + 3, background);
    EXPECT_TRUE(shot.differsFrom(background, 100, 125, 180, 150)) << "first card";
    EXPECT_TRUE(shot.differsFrom(background, 300, 125, 380, 150)) << "second card";
    EXPECT_TRUE(shot.differsFrom(background, 100, 250, 180, 275)) << "third card";
    EXPECT_TRUE(shot.differsFrom(background, 300, 250, 380, 275)) << "fourth card";
    EXPECT_TRUE(shot.differsFrom(background, 150, 40, 330, 60)) << "the status line";
    EXPECT_TRUE(shot.differsFrom(background, 455, 295, 475, 315)) << "the close button";
}

}  // namespace
