/*
 * Follows the race reward from its calculation to the stored balances, the counting labels and the
 * shared message. The plain tables check WinnersRewards and shareText without a scene. The
 * ResultsScreen tests set balances, driver and race kind first, because showing the screen is what
 * pays. Afterwards they compare memory, the reported score and the labels, which run over time and
 * need the rig to be stepped. In revenge races RevengeStake holds back trophies beforehand, and
 * the payment gives them back before applying the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/RevengeStake.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersRewards.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/race/GameNode.h"
#include "engine/LabelBMFont.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tests/results/ResultsFixture.h"

namespace {

// The bonus is a percentage on the coins, cut to whole coins: second place earns 25, and with 25
// percent 31.25 becomes 31. Bucks go to first place only. In a revenge race the winner gets 50
// trophies and any other place loses 25, so places 4 and 7 give the same result.
TEST(WinnersRewardsTable, ByPlaceKindDriverAndCashForWin) {
    const struct {
        int place;
        bool revenge;
        int bonus;
        int cashForWin;
        int coins, trophies, bucks;
    } cases[] = {
        {1, false, 0, 0, 50, 25, 0},   {1, false, 20, 10, 60, 25, 10}, {2, false, 0, 10, 25, 15, 0},
        {2, false, 25, 0, 31, 15, 0},  {3, false, 50, 0, 15, 5, 0},    {4, false, 100, 5, 0, 0, 0},
        {5, false, 0, 0, 0, 0, 0},     {1, true, 100, 3, 100, 50, 3},  {2, true, 100, 3, 0, -25, 0},
        {4, true, 0, 0, 0, -25, 0},    {7, true, 0, 0, 0, -25, 0},
    };
    for (const auto& c : cases) {
        const WinnersRewards::Reward reward = WinnersRewards::forPlace(c.place, c.revenge, c.bonus, c.cashForWin);
        EXPECT_EQ(reward.coins, c.coins) << c.place << " " << c.revenge << " " << c.bonus;
        EXPECT_EQ(reward.trophies, c.trophies) << c.place << " " << c.revenge;
        EXPECT_EQ(reward.bucks, c.bucks) << c.place << " " << c.revenge;
    }
}

TEST(WinnersRewardsTable, DriverBonusOutsideTheTableIsZero) {
    // Driver numbers come from saved state, so an index on either side of the table has to give 0
    // instead of reading outside it.
    EXPECT_EQ(WinnersRewards::driverBonus(-1), 0);
    EXPECT_EQ(WinnersRewards::driverBonus(9), 0);
    EXPECT_EQ(WinnersRewards::driverBonus(4), 25);
    EXPECT_EQ(WinnersRewards::levelFor(-40), 0);
    // A level is a hundred trophies, rounded down, so 2599 is still 25. Negative trophies count as
    // level 0.
    EXPECT_EQ(WinnersRewards::levelFor(2599), 25);
}

class ResultsScreen : public ResultsFixture {};

TEST_F(ResultsScreen, PaysByPlaceIntoMemoryAndStoreAndReportsOnce) {
    const struct {
        int place;
        bool revenge;
        int driver;
        int cashForWin;
        int coins, cash, ranking;
        int endCoins, endCash, endRanking, wins;
        bool levelUp;
    } cases[] = {
        {1, false, 2, 0, 100, 5, 1180, 150, 5, 1205, 1, true},
        {1, false, 4, 10, 0, 0, 500, 62, 10, 525, 1, false},
        {2, false, 5, 0, 10, 1, 90, 47, 1, 105, 0, true},
        {3, false, 2, 7, 0, 0, 0, 10, 0, 5, 0, false},
        {4, false, 0, 7, 3, 3, 300, 3, 3, 300, 0, false},
        // Revenge: the 25 held back comes back first.
        {1, true, 2, 4, 0, 0, 75, 50, 4, 150, 1, false},
        {2, true, 2, 4, 0, 0, 75, 0, 0, 75, 0, false},
        {4, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "place " << c.place << " revenge " << c.revenge);
        // Players and recorded calls outlive a pass. Without clearing them, the room would fill up
        // and the count of score reports would grow from case to case.
        live().clearLivePlayers();
        platform.calls.clear();
        roomWithMyPlace(c.place);
        app().setRevengeRace(c.revenge);
        app().setCurrentSkin(c.driver);
        app().setCashForWin(c.cashForWin);
        app().setCoins(c.coins);
        app().setCash(c.cash);
        app().setRanking(c.ranking);
        app().setWins(0);
        // A stake left over from an earlier case would be paid back into this one.
        RevengeStake::forget();
        if (c.revenge) {
            // Raised by 25 so that taking the stake lands on c.ranking. For 75 this runs 100, 75
            // during the race, 100 on return, then 150 for a win or 75 for a loss.
            app().setRanking(c.ranking + 25);
            RevengeStake::take(app());
        }
        WinnersVorn* screen = showResults();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getPlace(), c.place);
        // The level is compared after the stake is back. The revenge win from 75 to 150 is
        // therefore no level up: 100 and 150 are both level 1.
        EXPECT_EQ(screen->isLevelUp(), c.levelUp);
        EXPECT_EQ(app().getCoins(), c.endCoins);
        EXPECT_EQ(app().getCash(), c.endCash);
        EXPECT_EQ(app().getRanking(), c.endRanking);
        EXPECT_EQ(app().getWins(), c.wins);
        EXPECT_EQ(callsStartingWith("reportScore(" + std::to_string(c.endRanking) + ",1)"), 1);
        // Together with the line above, this shows that the one report made carries the final
        // trophies and that no second score went out.
        EXPECT_EQ(callsStartingWith("reportScore("), 1);

        // Impossible values wipe the balances in memory, so the numbers checked after loading can
        // come only from the store.
        app().setCoins(-1);
        app().setCash(-1);
        app().setRanking(-1);
        app().loadItemsFromFile();
        EXPECT_EQ(app().getCoins(), c.endCoins);
        EXPECT_EQ(app().getCash(), c.endCash);
        EXPECT_EQ(app().getRanking(), c.endRanking);
    }
}

TEST_F(ResultsScreen, RevengeStakeReturnsOnlyWhatWasTaken) {
    roomWithMyPlace(2);
    app().setRevengeRace(true);
    app().setRanking(10);
    // The stake is normally 25 but is limited to what the player owns, here 10, which leaves 0 and
    // not -15.
    EXPECT_EQ(RevengeStake::take(app()), 10);
    EXPECT_EQ(app().getRanking(), 0);
    ASSERT_NE(showResults(), nullptr);
    // 10 back, 25 lost: never below zero, and no trophies made out of nothing.
    EXPECT_EQ(app().getRanking(), 0);
    // Paying out uses the stake up; if it stayed held, the next results screen could return it
    // again.
    EXPECT_FALSE(RevengeStake::isHeld());
}

TEST_F(ResultsScreen, CheaterMarkerZeroesTrophiesBeforeTheReward) {
    roomWithMyPlace(1);
    app().setSkinSpecial(true);
    // The 4000 trophies are dropped first, then the 25 for first place are added. The other order
    // would end at 0.
    app().setRanking(4000);
    ASSERT_NE(showResults(), nullptr);
    EXPECT_EQ(app().getRanking(), 25);
}

TEST_F(ResultsScreen, MissingLocalRacerIsFourthAndOnlyFourRowsAreMade) {
    // Only two racers are entered and neither is the local one. The place then falls back to 4,
    // which pays no coins, so the 5 stay as they are.
    racer(2, "P2", 31);
    racer(3, "P3", 32);
    app().setCoins(5);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPlace(), 4);
    EXPECT_EQ(app().getCoins(), 5);
    EXPECT_EQ(screen->rowName(1), "P2");
    // Row 3 has no racer: its name is empty and its button null. Rows 0 and 5 lie outside the
    // podium and give an empty name too.
    EXPECT_EQ(screen->rowName(3), "");
    EXPECT_EQ(screen->revengeButton(3), nullptr);
    EXPECT_EQ(screen->rowName(0), "");
    EXPECT_EQ(screen->rowName(5), "");
}

TEST_F(ResultsScreen, EnteringAgainPaysNothingMoreAndRegisters) {
    roomWithMyPlace(1);
    app().setCoins(0);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app().getPVornWinners(), screen);
    ASSERT_EQ(app().getRaceChatTexts()->size(), 1u);
    EXPECT_EQ(app().getRaceChatTexts()->front(), WinnersVorn::kWelcome);
    // Balance after the first and only payment; entering a second time must leave it alone.
    const int paid = app().getCoins();

    // Another screen over it, then back: the entering handler runs again.
    engine::Director::shared()->pushScene(engine::Scene::create());
    rig->step(2);
    // Cleared by hand, so finding the screen registered again proves that the entering handler ran
    // and did its part, without a second reward, report or welcome line.
    app().setPVornWinners(nullptr);
    engine::Director::shared()->popScene();
    rig->step(2);
    EXPECT_EQ(app().getPVornWinners(), screen);
    EXPECT_EQ(app().getCoins(), paid);
    EXPECT_EQ(callsStartingWith("reportScore("), 1);
    EXPECT_EQ(app().getRaceChatTexts()->size(), 1u);
}

TEST_F(ResultsScreen, CountersStartAtTheOldBalancesAndCountUpToTheNewOnes) {
    const struct {
        bool revenge;
        int place;
        int ranking;
        const char* startTrophies;
        const char* endTrophies;
        int newLevelUp;
    } cases[] = {
        {false, 1, 2490, "2490", "2,515", 25},
        {false, 3, 700, "700", "705", -1},
        {true, 2, 1000, "1000", "975", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranking);
        live().clearLivePlayers();
        roomWithMyPlace(c.place);
        app().setRevengeRace(c.revenge);
        app().setCurrentSkin(2);
        app().setCashForWin(0);
        app().setCoins(1200);
        app().setRanking(c.ranking);
        // The first case leaves 25 here. Without the reset, the cases that expect -1 would see
        // that old level.
        app().setNewLevelUp(-1);
        RevengeStake::forget();
        if (c.revenge) {
            RevengeStake::take(app());
        }
        WinnersVorn* screen = showResults();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->coinLabel(), nullptr);
        EXPECT_EQ(screen->coinLabel()->getString(), "1,200");
        EXPECT_EQ(screen->trophyLabel()->getString(), c.startTrophies);
        // Long enough for both counters to finish. Their actions must then be gone from the
        // screen, not merely idle at the final number.
        rig->stepSeconds(8);
        EXPECT_EQ(screen->coinLabel()->getString(), GameNode::format_commas(app().getCoins()));
        EXPECT_EQ(screen->trophyLabel()->getString(), c.endTrophies);
        EXPECT_EQ(app().getNewLevelUp(), c.newLevelUp);
        EXPECT_EQ(screen->getActionByTag(WinnersVorn::kCoinCountTag), nullptr);
        EXPECT_EQ(screen->getActionByTag(WinnersVorn::kTrophyCountTag), nullptr);
    }
}

TEST_F(ResultsScreen, BucksAppearBeforeTheTrophiesMove) {
    roomWithMyPlace(1);
    app().setCashForWin(7);
    app().setCash(1000);
    app().setRanking(700);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cashLabel()->getString(), "1,000");
    // First place: Bucks at 1.5 + 2.25 s, trophies a second later.
    rig->stepSeconds(3.9f);
    EXPECT_EQ(screen->cashLabel()->getString(), "1,007");
    EXPECT_EQ(screen->trophyLabel()->getString(), "700");
    // Brings the time to 6.4 seconds, which also leaves room for the trophies to count from 700 to
    // 725.
    rig->stepSeconds(2.5f);
    EXPECT_EQ(screen->trophyLabel()->getString(), "725");
}

TEST_F(ResultsScreen, ShareBonusIsPaidOnce) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    app().setShareBonuses(1);
    const int cash = app().getCash();
    screen->share(nullptr);
    rig->stepSeconds(2);
    screen->share(nullptr);
    rig->stepSeconds(2);
    // Both presses reach the platform, but the 10 Bucks are added once. The pause after each press
    // lets the share run its course before the next.
    EXPECT_EQ(app().getCash(), cash + 10);
    EXPECT_EQ(callsStartingWith("share(I just got 2nd place in #VornRace ! "), 2);
}

TEST_F(ResultsScreen, RevengeShareNamesTheBeatenRacerInValidUtf8) {
    racer(kMyLiveID, "Ann", 30);
    // The byte FF cannot occur in UTF-8, so it must come out as the replacement character, EF BF
    // BD. The "%s" has to survive unchanged, which shows the name is not used as a format string.
    racer(2, "Bo\xFF%s", 31);
    app().setRevengeRace(true);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    screen->share(nullptr);
    EXPECT_EQ(callsStartingWith("share(Woohoo I just beat Bo\xEF\xBF\xBD%s in #VornRace ! "), 1);
}

// Outside revenge the names are ignored, and places from 4 on all read "last place". In a revenge
// race the text names the beaten racer after a win and the winner after a loss.
TEST(ResultsShareText, ByKindAndPlaceWithNamesAsData) {
    const struct {
        bool revenge;
        int place;
        std::string beaten, winner, text;
    } cases[] = {
        {false, 1, "", "", "Woohoo! I just got 1st place in #VornRace !"},
        {false, 3, "", "W", "I just got 3rd place in #VornRace !"},
        {false, 4, "B", "W", "Oh no! I just got last place in #VornRace !"},
        {false, 6, "", "W", "Oh no! I just got last place in #VornRace !"},
        {true, 1, "%s%n", "", "Woohoo I just beat %s%n in #VornRace !"},
        {true, 2, "", "Bob", "Oh no! Bob just beat me in #VornRace !"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WinnersVorn::shareText(c.revenge, c.place, c.beaten, c.winner), c.text);
    }
    // A name of 2000 characters must be shortened so that the whole message stays under 512 bytes.
    EXPECT_LT(WinnersVorn::shareText(true, 1, std::string(2000, 'x'), "").size(), 512u);
}

}  // namespace
