/*
 * Drives an opened lobby through its life: a bot race, a friend room, a challenge and an expired
 * public search lead on to a race, while closing, accepting an invitation or losing the scene end
 * it. The tests advance simulated time and read two registrations, the application's and the live
 * manager's pointer to the lobby, to see whether it still takes part. Timed steps are checked
 * shortly before and shortly after they are due. The bot share must be set before the lobby is
 * opened, because the choice shows as soon as it is on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using testing_support::EngineTestRig;

class LobbyFlow : public LobbyFixture {
protected:
    LoadingLive* openBotRace() {
        app().setBotGamePercentage(1.0f);
        return openLobby(LobbyModePublic);
    }

    // A friend room with the own card and Bob's.
    LoadingLive* openFriendRoomWithBob(int mode) {
        LoadingLive* lobby = openLobby(mode);
        // The own join has to come back over the bus first; after three frames the own card stands
        // and Bob's becomes the second.
        frames(3);
        peerJoins(5, "Bob");
        return lobby;
    }
};

TEST_F(LobbyFlow, AChosenLevelMarksThePlayerBusyAndOpensItsLoadingScreenTwoSecondsLater) {
    LoadingLive* lobby = openBotRace();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->isSettingUp());
    // Kept in a local because the lobby is gone once the loading screen runs, and both must name
    // the same level.
    const int level = lobby->getLevel();
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 12);
    EXPECT_EQ(lobby->getStatusText(), "Ready! Starting Game...");
    EXPECT_EQ(app().getAvailableForRevenge(), 60);
    EXPECT_EQ(app().getMatchType(), GameApplication::kMatchTypeLive);
    EXPECT_FALSE(lobby->getProgressBar()->isVisible());
    EXPECT_FALSE(lobby->getProgressOutline()->isVisible());
    EXPECT_EQ(app().getPLoadingLive(), nullptr) << "a lobby already setting up a race does not register";
    EXPECT_EQ(live().getLoadingScreen(), nullptr);

    // Checks at 1.9 s and 2.1 s enclose the two-second delay without depending on the exact frame
    // of the change.
    seconds(1.9f);
    EXPECT_EQ(runningLayer<LoadingLive>(), lobby);
    EXPECT_EQ(lobby->getTipCount(), 0) << "no tip once the race is set up";
    seconds(0.2f);
    LoadingScene* loading = runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLevel(), level);
    EXPECT_EQ(app().getPLoadingLive(), nullptr);
}

TEST_F(LobbyFlow, CloseIsIgnoredWhileTheRaceIsSetUp) {
    LoadingLive* lobby = openBotRace();
    ASSERT_NE(lobby, nullptr);
    press(lobby->getCloseButton());
    // The lobby must survive this second, and the 1.1 s that follow pass the two-second mark, so
    // the ignored press neither closed the lobby nor delayed the race.
    seconds(1);
    EXPECT_EQ(runningLayer<LoadingLive>(), lobby);
    seconds(1.1f);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
}

TEST_F(LobbyFlow, CloseAbandonsTheSearchAndFadesToTheMainMenu) {
    const struct {
        int mode;
        bool leavesChannel;
    } cases[] = {{LobbyModePublic, false}, {LobbyModeFriendHost, true}};
    // Both cases run in one application, so the second lobby opens over the main menu the first
    // one faded to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        LoadingLive* lobby = openLobby(c.mode);
        ASSERT_NE(lobby, nullptr);
        frames(3);
        // In the public case this starts the room timer, which gives the later check for a
        // leftover timer something to find. A friend room has no such timer.
        lobby->updatePlayers();
        ASSERT_EQ(app().getPLoadingLive(), lobby);
        // Drops the sounds of opening the lobby, so the single music event counted below comes
        // from the close.
        rig->sounds()->clear();

        press(lobby->getCloseButton());
        EXPECT_EQ(lobby->getActionByTag(LoadingLive::kRoomTimerTag), nullptr) << "no timer outlives the lobby";
        EXPECT_EQ(app().getPLoadingLive(), nullptr);
        EXPECT_EQ(live().getLoadingScreen(), nullptr);
        EXPECT_TRUE(live().getLivePlayers().empty());
        EXPECT_FALSE(live().getPrivateGame());
        // The table makes no claim about the channel after a public search; only the friend room
        // is checked for having left its own.
        if (c.leavesChannel) {
            EXPECT_EQ(live().getMyChannel(), "");
        }
        EXPECT_EQ(lobby->getChatPanel(), nullptr);
        const auto music = rig->sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayMusic);
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0].name, "vorn-title.mp3");
        EXPECT_TRUE(music[0].loop);
        seconds(0.6f);
        EXPECT_NE(runningLayer<VornMenu>(), nullptr);
    }
}

TEST_F(LobbyFlow, FriendHostStartsTheRaceWithTheStartButtonOnceAFriendIsIn) {
    LoadingLive* lobby = openLobby(LobbyModeFriendHost);
    ASSERT_NE(lobby, nullptr);
    frames(3);
    ASSERT_EQ(lobby->getCards().size(), 1u);
    EXPECT_FALSE(lobby->getStartButton()->isVisible()) << "alone, there is no one to race";

    peerJoins(5, "Bob");
    ASSERT_EQ(lobby->getCards().size(), 2u);
    EXPECT_TRUE(EngineTestRig::isShown(lobby->getStartButton()));
    seconds(0.5f);
    EXPECT_NEAR(lobby->getStartButton()->getScale(), 1.2f, 0.02f) << "the button pulses";

    press(lobby->getStartButton());
    EXPECT_FALSE(lobby->getStartButton()->isVisible());
    // The race is set up by a message that travels over the bus, so the state is read only after a
    // few frames.
    frames(3);
    EXPECT_TRUE(lobby->isSettingUp()) << "the level message came back on the room's channel";
    EXPECT_EQ(lobby->getStatusText(), "Ready! Starting Game...");
}

TEST_F(LobbyFlow, AChallengeStartsOneSecondAfterTheChallengedPlayerArrives) {
    // This number becomes the name of the challenge's channel, so it must be set before the lobby
    // opens.
    app().setMyRandomNumberRoom(4321);
    LoadingLive* lobby = openLobby(LobbyModeRevengeHost);
    ASSERT_NE(lobby, nullptr);
    frames(3);
    ASSERT_EQ(lobby->getCards().size(), 1u);
    peerJoins(5, "Bob");
    // Two dots mean the start is pending, three that the race is set up. The dots are the only
    // difference between the two texts.
    EXPECT_EQ(lobby->getStatusText(), "Ready! Starting Game..");
    EXPECT_FALSE(lobby->getStartButton()->isVisible());
    seconds(0.9f);
    EXPECT_FALSE(lobby->isSettingUp());
    EXPECT_EQ(lobby->getStatusText(), "Ready! Starting Game..") << "the countdown has stopped";
    // 0.9 s and 0.2 s pass the one-second delay, and the two extra frames let the level message
    // come back over the bus.
    seconds(0.2f);
    frames(2);
    EXPECT_TRUE(lobby->isSettingUp());
    EXPECT_EQ(lobby->getStatusText(), "Ready! Starting Game...");
}

TEST_F(LobbyFlow, ARacerInAPublicRoomRestartsTheTenSecondRoomTimer) {
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    // Only the room timer may end this search: no draw in the lobby channel.
    live().abortFindGame();
    // The first call starts the ten-second timer and the second, at 5 s, restarts it. At 14.9 s
    // the first timer would long have fired, yet the room still stands; at 15.1 s the restarted
    // one has run out.
    lobby->updatePlayers();
    EXPECT_NE(lobby->getActionByTag(LoadingLive::kRoomTimerTag), nullptr);
    seconds(5);
    lobby->updatePlayers();
    seconds(9.9f);
    EXPECT_FALSE(rig->logged("ROOM ABORTED")) << "the second racer restarted the timer";
    EXPECT_FALSE(lobby->isSettingUp());
    seconds(0.2f);
    EXPECT_TRUE(rig->logged("ROOM ABORTED!(BOT)"));
    EXPECT_TRUE(lobby->isSettingUp()) << "a room without two racers becomes a bot race";

    LoadingLive* friendRoom = openFriendRoomWithBob(LobbyModeFriendHost);
    ASSERT_NE(friendRoom, nullptr);
    ASSERT_EQ(friendRoom->getCards().size(), 2u);
    EXPECT_EQ(friendRoom->getActionByTag(LoadingLive::kRoomTimerTag), nullptr) << "private rooms wait";
}

TEST_F(LobbyFlow, EveryWayOutUnregistersTheLobby) {
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(app().getPLoadingLive(), lobby);
    ASSERT_EQ(live().getLoadingScreen(), lobby);
    // Replacing the scene destroys the lobby without a close press, so from here on the old
    // pointer must not be used and only the registrations are read.
    rig->show(engine::Scene::create());
    EXPECT_EQ(app().getPLoadingLive(), nullptr) << "a destroyed lobby is never left registered";
    EXPECT_EQ(live().getLoadingScreen(), nullptr);

    lobby = openLobby(LobbyModeFriendGuest);
    ASSERT_NE(lobby, nullptr);
    // Accepting unregisters the lobby at once but leaves it on screen, because the switch to the
    // next screen is the caller's part.
    EXPECT_TRUE(lobby->acceptInvite());
    EXPECT_EQ(app().getPLoadingLive(), nullptr);
    EXPECT_EQ(live().getLoadingScreen(), nullptr);
    EXPECT_FALSE(live().getPrivateGame());
    EXPECT_EQ(runningLayer<LoadingLive>(), lobby) << "the invitation opens the next screen";

    // With the full bot share the next lobby is setting up a race as soon as it opens, the state
    // in which accepting is refused.
    app().setBotGamePercentage(1.0f);
    lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->acceptInvite()) << "not while a race is set up";
}

TEST_F(LobbyFlow, ChatPanelSlidesInAndOut) {
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    DragLayer* panel = lobby->getChatPanel();
    ASSERT_NE(panel, nullptr);
    // A closed panel sits half the 480 width to the left and four screen heights down, 4 x 320 =
    // 1280. Opening changes x to 0.
    EXPECT_FLOAT_EQ(panel->getPosition().x, -240);
    EXPECT_FLOAT_EQ(panel->getPosition().y, -1280);
    app().addChatText("hi", "Bob", 1200, 1);  // after the welcome line
    EXPECT_TRUE(lobby->getChatBadge()->isVisible());

    press(lobby->getChatExpandButton());
    seconds(0.3f);
    EXPECT_FALSE(lobby->getChatBadge()->isVisible());
    EXPECT_FLOAT_EQ(panel->getPosition().x, 0);
    EXPECT_FLOAT_EQ(lobby->getChatButton()->getPosition().x, 25);
    EXPECT_FLOAT_EQ(lobby->getChatButton()->getPosition().y, 290);
    EXPECT_FLOAT_EQ(lobby->getChatExpandButton()->getPosition().x, 240);
    lobby->refreshChat();
    EXPECT_FALSE(lobby->getChatBadge()->isVisible()) << "no badge over an open panel";

    // The same button toggles the panel, so a second press slides everything back to where it
    // started.
    press(lobby->getChatExpandButton());
    seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->getPosition().x, -240);
    EXPECT_FLOAT_EQ(lobby->getChatButton()->getPosition().x, -25);
    EXPECT_FLOAT_EQ(lobby->getChatExpandButton()->getPosition().x, 0);
}

TEST_F(LobbyFlow, ASentChatLineRestsTheChatButtonForThreeSeconds) {
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    lobby->chatMessageSent();
    EXPECT_FALSE(lobby->getChatButton()->isEnabled());
    EXPECT_EQ(lobby->getChatButton()->getColor(), engine::Color3B(100, 100, 100));
    lobby->updatePlayers();  // stops the lobby's own timers, not the button's rest
    // 2.9 s and then 0.2 s enclose the three-second rest. Had updatePlayers stopped it, the button
    // would still be disabled at 3.1 s.
    seconds(2.9f);
    EXPECT_FALSE(lobby->getChatButton()->isEnabled());
    seconds(0.2f);
    EXPECT_TRUE(lobby->getChatButton()->isEnabled());
    EXPECT_EQ(lobby->getChatButton()->getColor(), engine::Color3B(255, 255, 255));

    lobby->onChat(nullptr);
    EXPECT_TRUE(app().getSendChatToWorld());
}

TEST_F(LobbyFlow, FacadeEventsReachTheRegisteredLobby) {
    LoadingLive* lobby = openLobby(LobbyModePublic);
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(app().getPLoadingLive(), lobby);
    CommonGameManager* facade = CommonGameManager::sharedManager();

    // Set by hand what a tap on the chat button would set; it marks the text that arrives next as
    // meant for the world chat.
    app().setSendChatToWorld(true);
    facade->setChatText("hello all");
    EXPECT_FALSE(lobby->getChatButton()->isEnabled()) << "the sent line rests the chat button";

    // Counted beforehand because the banner is added as a child; only growth is checked, not how
    // many nodes the banner takes.
    const size_t children = lobby->getChildren().size();
    facade->notifyFriendOnlineNative("Bob", 4100, 2);
    EXPECT_GT(lobby->getChildren().size(), children) << "the online banner shows on the lobby";

    // The old lobby gives up its chat panel within this call, while the guest lobby becomes the
    // running scene one frame later. The second argument is the channel the guest joins.
    facade->acceptInvite(false, "555666777");
    EXPECT_EQ(lobby->getChatPanel(), nullptr);
    frames(1);
    LoadingLive* guest = runningLayer<LoadingLive>();
    ASSERT_NE(guest, nullptr);
    EXPECT_NE(guest, lobby);
    EXPECT_EQ(guest->getMode(), LobbyModeFriendGuest);
    EXPECT_EQ(live().getMyChannel(), "555666777");
    EXPECT_EQ(app().getPLoadingLive(), guest);
}

}  // namespace
