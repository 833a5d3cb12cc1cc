/*
 * Checks how coins and bucks reach the player through purchases, the offer wall, gifts and shared
 * races. Amounts carry their currency in the sign: positive means coins, negative means bucks.
 * Tests of saving read the balances back with reloadFromDisk, so a credit held only in memory
 * fails them. Events sent to the host are compared as a complete list, which also catches extra
 * ones.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Classes/app/CommonIAPManager.h"
#include "Classes/app/CurrencyDeliveries.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "engine/AudioEngine.h"
#include "tests/facade/FacadeFixture.h"

namespace {

using DeliveriesTest = FacadeFixture;

TEST_F(DeliveriesTest, AmountsCreditCoinsOrBucks) {
    // Ads go away only for purchases, and not for all: 5 bucks keep them, 6 remove them. INT_MIN
    // has no positive counterpart in an int, so it credits INT_MAX.
    struct Case {
        int amount;
        bool isPurchase;
        int coins;
        int bucks;
        bool removeAds;
    } cases[] = {{20, true, 20, 0, true},   {-5, true, 0, 5, false}, {-6, true, 0, 6, true},
                 {3, false, 3, 0, false},   {50, false, 50, 0, false}, {0, true, 0, 0, false},
                 {INT_MIN, true, 0, INT_MAX, true}};
    for (const Case& c : cases) {
        app().setCoins(0);
        app().setCash(0);
        app().setRemoveAds(false);
        app().addCrystals(c.amount, c.isPurchase);
        EXPECT_EQ(app().getCoins(), c.coins) << c.amount;
        EXPECT_EQ(app().getCash(), c.bucks) << c.amount;
        EXPECT_EQ(app().getRemoveAds(), c.removeAds) << c.amount;
    }
}

TEST_F(DeliveriesTest, PurchaseIsCreditedOnceAndSaved) {
    app().setCoins(100);
    app().setCash(7);
    // The expected balances are 100 + 250 = 350 coins and 7 + 30 = 37 bucks; a double credit would
    // show in either.
    GameHostCallbacks::shared()->giveCrystals(250, true);
    GameHostCallbacks::shared()->giveCrystals(-30, true);
    GameApplication& saved = reloadFromDisk();
    EXPECT_EQ(saved.getCoins(), 350);
    EXPECT_EQ(saved.getCash(), 37);
    EXPECT_TRUE(saved.getRemoveAds());
}

TEST_F(DeliveriesTest, BalancesHoldAtTheEndsOfTheirRange) {
    // Adding 10 to INT_MAX - 1 would overflow, so the balance has to stop at INT_MAX.
    app().setCoins(INT_MAX - 1);
    app().addCrystals(10, false);
    EXPECT_EQ(app().getCoins(), INT_MAX);
}

TEST_F(DeliveriesTest, FirstPurchaseEventsWhileAdsAreOn) {
    // The first-purchase events carry 2 and 10, not the raw 60 plays and ranking 1234 set here.
    app().setRanking(1234);
    app().setPlays(60);
    GameHostCallbacks::shared()->giveCrystals(4, true);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"logEvent(First IAP,gamesPlayed,2)",
                                                    "logEvent(First IAP Lev,Level,10)", "logEvent(ver IAP 4)"}));
}

TEST_F(DeliveriesTest, AdFreePurchaseLogsOnlyTheVersionEvent) {
    // A purchase of 20 removes ads itself, so the first-purchase events are absent. The second
    // call is no purchase and logs nothing.
    GameHostCallbacks::shared()->giveCrystals(20, true);
    GameHostCallbacks::shared()->giveCrystals(20, false);
    EXPECT_EQ(host.calls, std::vector<std::string>{"logEvent(ver IAP 20)"});
}

TEST_F(DeliveriesTest, LevelBuckets) {
    // A level falls into the highest bucket that does not exceed it: 29 gives "20" and 749 gives
    // "500". Negative levels give "0", and 5000 stays in "1000".
    struct Case {
        int level;
        const char* bucket;
    } cases[] = {{0, "0"},   {1, "1"},   {2, "1"},    {3, "3"},      {5, "5"},     {10, "10"}, {29, "20"},
                 {30, "30"}, {99, "50"}, {100, "100"}, {749, "500"}, {750, "750"}, {5000, "1000"}, {-4, "0"}};
    for (const Case& c : cases) EXPECT_STREQ(CurrencyDeliveries::levelBucket(c.level), c.bucket) << c.level;
}

TEST_F(DeliveriesTest, StoreRequestsAndPrices) {
    CommonIAPManager::sharedManager()->purchaseItem(3);
    EXPECT_EQ(host.calls, std::vector<std::string>{"purchaseItem(3,false)"});
    // Old prices are planted so that the test can see loadPrices replace them with -1 and an empty
    // text.
    app().setPrice1m(2.5f);
    app().setpriceCoin6("$1");
    CommonIAPManager::sharedManager()->loadPrices();
    EXPECT_EQ(app().getPrice1m(), -1.0f);
    EXPECT_TRUE(app().getpriceCoin6().empty());
}

using OfferWallTest = FacadeFixture;

TEST_F(OfferWallTest, FirstTotalIsTheBaselineUntilSaved) {
    app().setTapPointsCredited(0);
    app().setTapjoyReported(false);
    app().saveItemsToFile();
    const int coins = app().getCoins();

    // The first reported total pays nothing and becomes the baseline. It must be saved, because
    // the next report starts from the saved state; then 80 - 50 = 30 coins are paid. Repeating 80
    // or reporting a lower 60 pays nothing more.
    app().updateTapPoints(50);
    EXPECT_EQ(app().getCoins(), coins);
    app().saveItemsToFile();
    app().updateTapPoints(80);
    EXPECT_EQ(app().getCoins(), coins + 30);
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{"Coins Delivered: You Earned Coins!"});
    app().updateTapPoints(80);
    app().updateTapPoints(60);
    EXPECT_EQ(reloadFromDisk().getCoins(), coins + 30);
    EXPECT_EQ(messageBoxes().size(), 1u);
}

TEST_F(OfferWallTest, UnsavedBaselineIsForgotten) {
    app().setTapPointsCredited(0);
    app().setTapjoyReported(false);
    app().saveItemsToFile();
    const int coins = app().getCoins();
    app().updateTapPoints(50);
    // The baseline of 50 was not saved, so this report finds none and 80 becomes the baseline
    // instead of paying 30.
    app().updateTapPoints(80);
    EXPECT_EQ(app().getCoins(), coins);
    EXPECT_EQ(app().getTapPointsCredited(), 80);
}

TEST_F(OfferWallTest, ZeroReportArmsLaterPayments) {
    app().setTapPointsCredited(0);
    app().setTapjoyReported(false);
    app().saveItemsToFile();
    const int coins = app().getCoins();
    // A total of zero also sets the baseline, so once it is saved the next report pays 50 - 0 =
    // 50.
    app().updateTapPoints(0);
    app().saveItemsToFile();
    app().updateTapPoints(50);
    EXPECT_EQ(reloadFromDisk().getCoins(), coins + 50);
}

TEST_F(OfferWallTest, EarnedCoinsArePaidOnTheSavedStateAndSaved) {
    app().setCoins(40);
    app().saveItemsToFile();
    app().setCoins(999);  // not saved: the reload drops it
    // The saved 40 is loaded before paying: 40 + 25 = 65, not 999 + 25. Zero and negative amounts
    // pay nothing and show no box.
    app().updateTapPointsEarned(25);
    EXPECT_EQ(app().getCoins(), 65);
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{"Coins Delivered: You Earned Coins!"});
    app().updateTapPointsEarned(0);
    app().updateTapPointsEarned(-5);
    EXPECT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(reloadFromDisk().getCoins(), 65);
}

using GiveCoinsTest = FacadeFixture;

TEST_F(GiveCoinsTest, PositiveGivesCoinsNegativeBucksAndBothSave) {
    app().setCoins(10);
    app().setCash(3);
    // Coins become 10 + 90 = 100 and bucks 3 + 7 = 10; the zero changes neither.
    facade.giveCoins(90);
    facade.giveCoins(-7);
    facade.giveCoins(0);
    GameApplication& saved = reloadFromDisk();
    EXPECT_EQ(saved.getCoins(), 100);
    EXPECT_EQ(saved.getCash(), 10);
    EXPECT_FALSE(saved.getRemoveAds()) << "no purchase";
}

TEST_F(GiveCoinsTest, ShareWithoutATextOnlyLogs) {
    facade.shareActivity();
    EXPECT_TRUE(logged("ERROR CommonGameManager::shareActivity() SHOULD NO BE CALLED!"));
}

using ShareRewardTest = FacadeFixture;

TEST_F(ShareRewardTest, PaidOnceAndSaved) {
    // With the counter at 1, the first share pays 10 bucks and raises it to 2. The second share is
    // still logged, but it neither pays nor refreshes the screen.
    app().setShareBonuses(1);
    app().setCash(0);
    app().setPVornWinners(fakeScreen<WinnersVorn>());
    app().didShareRace();
    app().didShareRace();
    EXPECT_EQ(routes.calls, std::vector<std::string>{"refreshCounters(winners)"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"logEvent(Shared Race)", "logEvent(Shared Race)"}));
    GameApplication& saved = reloadFromDisk();
    EXPECT_EQ(saved.getCash(), 10);
    EXPECT_EQ(saved.getShareBonuses(), 2);
}

}  // namespace
