/*
 * Checks what a lobby shows and starts for each mode, and how the texts that change with time
 * behave. One table opens the modes in turn and compares status, buttons, privacy, channel and
 * registrations. The other tests follow a single lobby through its countdown or its first tip, and
 * the last one calls the tip function alone. Inviter, room number and play count are set before
 * opening, since the lobby picks its channel and tip from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using testing_support::EngineTestRig;

class LobbyModes : public LobbyFixture {};

TEST_F(LobbyModes, EachModeShowsItsStatusAndStartsItsSearch) {
    const struct {
        int mode;
        const char* status;
        bool privateRoom;
        bool revenge;
        bool startButton;
        bool progressBar;
        bool searching;
        // An empty string means that the channel is not checked for this mode, not that it must be
        // empty.
        const char* channel;
    } cases[] = {
        {LobbyModeDisconnected, "Disconnected!", false, false, false, false, false, ""},
        {0, "Finding other players..", false, false, false, true, true, ""},
        {LobbyModePublic, "Finding other players..", false, false, false, true, true, ""},
        {LobbyModeFriendHost, "Waiting for players..", true, false, true, false, true, kMyFacebookID},
        {LobbyModeFriendGuest, "Waiting for players..", true, false, false, false, true, "555666777"},
        {LobbyModePrivateRestart, "Waiting for players..", true, false, true, false, true, ""},
        {LobbyModeRevengeHost, "Waiting for player...19", true, true, true, false, true, "4321"},
        {LobbyModeRevengeGuest, "Waiting for players..", true, true, false, false, true, "555666777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The guest modes join the inviter's channel and the challenging host joins the one named
        // after the room number, so distinct values show which source was used.
        CommonGameManager::sharedManager()->setLastInviterID("555666777");
        app().setMyRandomNumberRoom(4321);
        // A value other than 0 makes the reset by the lobby visible, and has to be set again for
        // each case.
        app().setAvailableForRevenge(5);
        LoadingLive* lobby = openLobby(c.mode);
        ASSERT_NE(lobby, nullptr);

        EXPECT_EQ(lobby->getStatusText(), c.status);
        ASSERT_NE(lobby->getStatusLabel(), nullptr);
        EXPECT_EQ(lobby->getStatusLabel()->getString(), c.status);
        EXPECT_EQ(lobby->getMode(), c.mode);
        EXPECT_EQ(lobby->isPrivate(), c.privateRoom);
        EXPECT_EQ(lobby->isRevenge(), c.revenge);
        EXPECT_EQ(app().getRevengeRace(), c.revenge);
        EXPECT_EQ(app().getAvailableForRevenge(), 0);
        // The host modes own a start button from the beginning, but it stays hidden while no other
        // racer is in.
        EXPECT_EQ(lobby->getStartButton() != nullptr, c.startButton);
        if (lobby->getStartButton()) {
            EXPECT_FALSE(lobby->getStartButton()->isVisible());
        }
        EXPECT_EQ(lobby->getProgressBar() != nullptr, c.progressBar);
        // The live manager knows the lobby only while it searches, whereas the application
        // registers a disconnected one too.
        EXPECT_EQ(live().getLoadingScreen() == lobby, c.searching);
        EXPECT_EQ(live().getPrivateGame(), c.privateRoom);
        if (*c.channel) {
            EXPECT_EQ(live().getMyChannel(), c.channel);
        }
        EXPECT_EQ(app().getPLoadingLive(), lobby) << "registered once entered";
        EXPECT_TRUE(EngineTestRig::isShown(lobby->getCloseButton()));
    }
}

TEST_F(LobbyModes, OpeningTheLobbyUnregistersTheMenusAndTheOldRacers) {
    // Any non-null address serves here, because the lobby only has to clear these pointers;
    // nothing may call through them.
    app().setPVornMenu(reinterpret_cast<VornMenu*>(&app()));
    app().setPVornWinners(reinterpret_cast<WinnersVorn*>(&app()));
    LoadingLive* lobby = openLobby(LobbyModeDisconnected);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(app().getPVornMenu(), nullptr);
    EXPECT_EQ(app().getPVornWinners(), nullptr);
    EXPECT_TRUE(live().getLivePlayers().empty());
    EXPECT_EQ(live().getLoadingScreen(), nullptr) << "a disconnected lobby starts nothing";
    // Long enough for a countdown or a tip to have replaced the text if one had been started.
    seconds(3);
    EXPECT_EQ(lobby->getStatusText(), "Disconnected!");
}

TEST_F(LobbyModes, RevengeHostCountsDownAndGivesUpAfterNineteenSeconds) {
    app().setMyRandomNumberRoom(4321);
    LoadingLive* lobby = openLobby(LobbyModeRevengeHost);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getStatusText(), "Waiting for player...19");
    // The extra 0.05 s keeps the checks just past a tick: 18 at 1.05 s, 1 at 18.05 s, and the
    // apology at 19.05 s in place of a zero.
    seconds(1.05f);
    EXPECT_EQ(lobby->getStatusText(), "Waiting for player...18");
    seconds(17);
    EXPECT_EQ(lobby->getStatusText(), "Waiting for player...1");
    seconds(1);
    EXPECT_EQ(lobby->getStatusText(), "Sorry, player unavailable.");
    seconds(3);
    EXPECT_EQ(lobby->getStatusText(), "Sorry, player unavailable.") << "the countdown has stopped";
    EXPECT_EQ(runningLayer<LoadingLive>(), lobby) << "the lobby stays open";
}

TEST_F(LobbyModes, PublicLobbyShowsTheTipOfThePlayCountAfterTwoSeconds) {
    // 37 modulo 14 is 9, so the tenth tip is expected.
    app().setPlays(37);
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getTipCount(), 0);
    seconds(2.1f);
    EXPECT_EQ(lobby->getTipCount(), 1);
    EXPECT_EQ(lobby->getTipLabel()->getString(), "Tip:\nYou can Upgrade your Car Top Speed in the Shop");
    const auto effects = rig->sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().name, "pop.wav");
}

// Needs no fixture, because the tip function is static and depends on the play count alone. 14
// wraps to tip 0 and 37 to tip 9. In C++ -1 % 14 is -1, so the negative case checks that a
// negative count still lands in the table, at tip 13.
TEST(LobbyTips, TipNumberIsThePlayCountModuloFourteen) {
    const struct {
        int plays;
        const char* tip;
    } cases[] = {
        {0, "Tip:\nYou can chat with other players while waiting for a race!"},
        {13, "Special Weapon Tip:\nStinger Missiles pop regular Bubble Shields but are ineffective against Super Shields"},
        {14, "Tip:\nYou can chat with other players while waiting for a race!"},
        {37, "Tip:\nYou can Upgrade your Car Top Speed in the Shop"},
        {-1, "Special Weapon Tip:\nStinger Missiles pop regular Bubble Shields but are ineffective against Super Shields"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(LoadingLive::tipForPlays(c.plays), c.tip) << c.plays;
    }
}

}  // namespace
