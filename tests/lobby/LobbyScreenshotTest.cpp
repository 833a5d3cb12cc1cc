/*
 * Renders the lobby into an offscreen picture, saves it and checks that things are drawn where
 * they belong. The checks compare no stored image: they take one reference colour and ask whether
 * given rectangles contain something that differs from it. The picture is taken after half a
 * second of simulated time, when the chat panel has finished sliding. Without an EGL display the
 * tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/HeadlessPicture.h"
#include "tests/support/ScreenStage.h"

namespace {

using testing_support::HeadlessPicture;

// Headless pictures of the lobby, drawn with GL into an offscreen texture
// and kept in the build folder.
class LobbyPicture : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Skipping in SetUp bypasses the test body, but TearDown still runs, so it has to cope
        // with a picture that never opened.
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        // The base goes first, so the scene is destroyed before the picture is closed.
        LobbyFixture::TearDown();
        shot.close();
    }

    HeadlessPicture shot;
};

// The lobby of a bot race, as "screen-lobby.png".
using LobbyScreenshotTest = LobbyPicture;

TEST_F(LobbyScreenshotTest, ShowsTheFourCardsTheStatusAndTheCloseButton) {
    app().setBotGamePercentage(1.0f);
    ASSERT_NE(openLobby(LobbyModePublic), nullptr);
    seconds(0.5f);
    ASSERT_TRUE(shot.takeOfScene());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-lobby.png"));

    unsigned char background[3];
    // Copies the three colour bytes of a spot between the cards as the reference for the
    // rectangles below.
    std::copy(shot.pixel(240, 240), shot.pixel(240, 240) + 3, background);
    EXPECT_TRUE(shot.differsFrom(background, 100, 125, 180, 150)) << "first card";
    EXPECT_TRUE(shot.differsFrom(background, 300, 125, 380, 150)) << "second card";
    EXPECT_TRUE(shot.differsFrom(background, 100, 250, 180, 275)) << "third card";
    EXPECT_TRUE(shot.differsFrom(background, 300, 250, 380, 275)) << "fourth card";
    EXPECT_TRUE(shot.differsFrom(background, 150, 40, 330, 60)) << "the status line";
    EXPECT_TRUE(shot.differsFrom(background, 455, 295, 475, 315)) << "the close button";
}

// A searching lobby with its chat open, as "screen-lobby-chat-<screen>.png".
class LobbyChatScreenshotTest : public LobbyPicture,
                                public ::testing::WithParamInterface<testing_support::DesignSize> {
protected:
    // Must happen in the constructor, because SetUp already opens the rig at this size.
    LobbyChatScreenshotTest() { designSize = GetParam().size(); }
};

TEST_P(LobbyChatScreenshotTest, ShowsTheOpenChatRowsBesideTheSearch) {
    const int w = static_cast<int>(designSize.width);
    const int h = static_cast<int>(designSize.height);
    // Sample positions double on designs higher than 480: a height of 320 gives 1, one of 640
    // gives 2.
    const int s = h > 480 ? 2 : 1;
    app().addChatText("Anyone up for a race?", "Bob", 2600, 3);
    app().addChatText("Joined World", "Cy", 12000, 5);
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    lobby->chatExpand(nullptr);
    seconds(0.5f);
    ASSERT_TRUE(shot.takeOfScene());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-lobby-chat-" + GetParam().name + ".png"));
    ASSERT_EQ(shot.image().getWidth(), w);
    ASSERT_EQ(shot.image().getHeight(), h);

    // The panel's bare stretch between the text's end and the row buttons is its dark colour.
    unsigned char panel[3];
    // At 480 x 320 this reads the point (160, 308), above the newest row.
    std::copy(shot.pixel(w / 2 - 80 * s, h - 12 * s), shot.pixel(w / 2 - 80 * s, h - 12 * s) + 3, panel);
    // A sum below 180 means the channels average less than 60 out of 255.
    EXPECT_LT(panel[0] + panel[1] + panel[2], 3 * 60) << "the open panel is dark";
    EXPECT_TRUE(shot.differsFrom(panel, 0, h - 100 * s, 60 * s, h - 50 * s)) << "the newest row's head and badge";
    EXPECT_TRUE(shot.differsFrom(panel, 10 * s, h - 80 * s, w / 2 - 90 * s, h - 70 * s)) << "its text";
    EXPECT_TRUE(shot.differsFrom(panel, w / 2 - 80 * s, h - 90 * s, w / 2 - 10 * s, h - 60 * s))
        << "its buttons";
    EXPECT_TRUE(shot.differsFrom(panel, w / 2 + 10 * s, 0, w, h)) << "the lobby beside the panel";
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, LobbyChatScreenshotTest,
                         ::testing::ValuesIn(testing_support::layoutDesignSizes()), testing_support::DesignSizeName());

}  // namespace
