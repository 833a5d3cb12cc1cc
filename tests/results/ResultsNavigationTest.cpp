/*
 * Exercises the ways off the results screen and the buttons on its rows. Each test seats the local
 * racer with roomWithMyPlace, sets the app and live state, and only then calls showResults, since
 * the screen takes its names and places from that state. Handlers are called directly instead of
 * through touches. Their immediate effects are checked first; the rig is stepped before the
 * running scene is examined, because a scene change needs a step to take hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/ChallengeButton.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "tests/results/ResultsFixture.h"

namespace {

class ResultsLeaving : public ResultsFixture {
protected:
    // True when findAll turns up at least one T in the running scene, so a test can name the
    // screen it expects without holding a pointer to it.
    template <class T>
    bool runningIs() const
    {
        return !testing_support::EngineTestRig::findAll<T>(rig->runningScene()).empty();
    }
};

TEST_F(ResultsLeaving, CloseSaysLeftRoomThenLeavesTheChannelForTheMenu) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    // Drops the calls recorded while the room and screen were set up, so front() below is the
    // first call made by leaving.
    platform.calls.clear();
    screen->backCallback(nullptr);
    EXPECT_EQ(app().getPVornWinners(), nullptr);
    EXPECT_TRUE(live().getLivePlayers().empty());
    ASSERT_FALSE(platform.calls.empty());
    EXPECT_EQ(platform.calls.front(), std::string("publish(") + kChannel + ")");
    // The channel name is empty here although the recorded publish carried it, so the goodbye has
    // to go out before the channel is forgotten.
    EXPECT_TRUE(live().getMyChannel().empty());
    rig->stepSeconds(1);
    EXPECT_TRUE(runningIs<VornMenu>());
}

TEST_F(ResultsLeaving, RestartInAPrivateRoomKeepsTheChannel) {
    const struct {
        bool privateRoom;
        bool keepsChannel;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.privateRoom);
        // Set again on each pass, because a restart may leave another channel behind and the two
        // cases must not depend on their order.
        live().setMyChannel(kChannel);
        live().setPrivateGame(c.privateRoom);
        roomWithMyPlace(1);
        // Any cost other than 0 would do; it makes the reset by the restart visible.
        app().setRaceCost(30);
        WinnersVorn* screen = showResults();
        ASSERT_NE(screen, nullptr);
        platform.calls.clear();
        screen->restartButton(nullptr);
        EXPECT_EQ(app().getRaceCost(), 0);
        EXPECT_EQ(app().getPVornWinners(), nullptr);
        EXPECT_TRUE(live().getLivePlayers().empty());
        ASSERT_FALSE(platform.calls.empty());
        EXPECT_EQ(platform.calls.front(), std::string("publish(") + kChannel + ")");
        EXPECT_EQ(live().getMyChannel() == kChannel, c.keepsChannel);
        rig->step(2);
        EXPECT_TRUE(runningIs<LoadingLive>());
        // The restart has put a loading screen up. Both calls belong inside the loop, so the next
        // case does not start with a search still under way.
        live().setLoadingScreenNULL();
        live().abortFindGame();
    }
}

TEST_F(ResultsLeaving, RestartIsHiddenInARevengeRace) {
    roomWithMyPlace(3);
    app().setRevengeRace(true);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    // The item is still built in a revenge race and merely hidden, so code that reaches for it
    // gets a real pointer.
    ASSERT_NE(screen->restartItem(), nullptr);
    EXPECT_FALSE(screen->restartItem()->isVisible());
}

TEST_F(ResultsLeaving, RematchActsOnTheRowItWasBuiltFor) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    // Row 2 is the local racer's own, and nobody can ask himself for a rematch. P2 stands above it
    // and P3 below.
    EXPECT_FALSE(screen->revengeButton(2)->isVisible());
    SoundMenuItem* winnerRow = screen->revengeButton(1);
    ASSERT_NE(winnerRow, nullptr);
    EXPECT_TRUE(winnerRow->isVisible());
    EXPECT_EQ(screen->rowName(1), "P2");
    EXPECT_EQ(screen->getWinnerName(), "P2");
    EXPECT_EQ(screen->getBeatenName(), "P3");

    // The list may change under the screen; the row still names its racer.
    live().clearLivePlayers();
    // Makes P2 the racer who refused last, which turns the press into the "No Spamming" box. With
    // the player list emptied, that name can come only from the row.
    app().setLastNameRejectedBy("P2");
    screen->revenge(winnerRow);
    ASSERT_FALSE(rig->messageBoxes().empty());
    EXPECT_EQ(rig->messageBoxes().back().title, "No Spamming");
    rig->stepSeconds(ChallengeButton::kBlinkSeconds * 0.75f);
    EXPECT_TRUE(winnerRow->isVisible()) << "blinks once over five seconds";
    // The two steps add up to 1.05 blink lengths, just past the end, where the button goes away.
    rig->stepSeconds(ChallengeButton::kBlinkSeconds * 0.3f);
    EXPECT_FALSE(winnerRow->isVisible());
}

TEST_F(ResultsLeaving, FirstRematchPressOnlyShowsTheTip) {
    roomWithMyPlace(1);
    app().setUserGroup(1);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    SoundMenuItem* row = screen->revengeButton(2);
    ASSERT_NE(row, nullptr);
    screen->revenge(row);
    // In group 1 the press is spent on the tip and moves the group to 3; the button stays visible
    // for a real request.
    EXPECT_EQ(app().getUserGroup(), 3);
    EXPECT_TRUE(row->isVisible());
    ASSERT_FALSE(rig->messageBoxes().empty());
    EXPECT_EQ(rig->messageBoxes().back().title, "Revenge Tip");
}

TEST_F(ResultsLeaving, SnapshotReportsTheSaveTruthfullyAndShowsTheMenusAgain) {
    roomWithMyPlace(1);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    // Either result passes. What counts is that the return value agrees with the file on disk, and
    // that the menu comes back even when saving fails.
    const bool saved = screen->takeSnapshot();
    const std::string path = engine::FileUtils::shared()->getWritablePath() + WinnersVorn::kSnapshotName;
    EXPECT_EQ(engine::FileUtils::shared()->isFileExist(path), saved);
    EXPECT_TRUE(screen->mainMenu()->isVisible());
}

}  // namespace
