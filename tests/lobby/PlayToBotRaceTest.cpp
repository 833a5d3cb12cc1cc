/*
 * Walks from the main menu to the loading screen of a bot race without opening the lobby directly,
 * so the facade routes between the screens are covered too. The bot share is set first because the
 * lobby acts on it when it opens.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/VornMenu.h"
#include "engine/Scene.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

// The whole road from the main menu's play button to a bot race, through
// the real director, the game's facade routes and the in-process bus.
class PlayToBotRace : public LobbyFixture {};

TEST_F(PlayToBotRace, PlayLeadsThroughTheLobbyToTheLoadingScreenOfABotRace) {
    app().setBotGamePercentage(1.0f);
    rig->show(VornMenu::scene());
    VornMenu* menu = runningLayer<VornMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(app().getPVornMenu(), menu);

    press(menu->getPlayButton());
    // Gives the director time to replace the menu with the lobby, whose four racers are then
    // already present.
    frames(2);
    LoadingLive* lobby = runningLayer<LoadingLive>();
    ASSERT_NE(lobby, nullptr) << "play opens the public lobby";
    EXPECT_EQ(app().getPVornMenu(), nullptr);
    EXPECT_TRUE(live().isBotGame());
    EXPECT_EQ(live().getLivePlayers().size(), 4u);
    EXPECT_EQ(lobby->getCards().size(), 4u);
    EXPECT_EQ(lobby->getStatusText(), "Ready! Starting Game...");
    // Read before the wait, since the lobby is gone when the loading screen appears.
    const int level = lobby->getLevel();
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 12);

    seconds(2);
    LoadingScene* loading = runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr) << "two seconds later the loading screen";
    EXPECT_EQ(loading->getLevel(), level);
    EXPECT_EQ(app().getPLoadingLive(), nullptr);
    EXPECT_EQ(app().getMatchType(), GameApplication::kMatchTypeLive);
    EXPECT_EQ(app().getAvailableForRevenge(), 60);
}

}  // namespace
