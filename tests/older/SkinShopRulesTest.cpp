/*
 * Tests the shop's rules without its screen: buying, item status, locks, sale time, prices and
 * switching items on or off. A rules object works on the live application, so a test changes that
 * state and asks the same object again, or reads the application to see what a purchase did.
 * Balances and limits are tried on both sides of their edges. Tables of cases restart the game for
 * each row where leftovers could matter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/shop/SkinShopRules.h"
#include "tests/older/OlderFixture.h"

namespace {

using Rules = SkinShopRules;
using SkinShopRulesTest = OlderFixture;

// The caller decides the price and it is charged as given: 40 coins at a price of 37 leave 3. A
// balance equal to the price is enough, one coin less is refused and changes nothing. An unknown
// item gives NoItem and also leaves the coins alone.
TEST_F(SkinShopRulesTest, BuyingFollowsBalanceAndPaysTheGivenPrice) {
    const struct {
        const char* name;
        int item;
        int coins;
        int price;
        // -1 stands for a normal purchase. A slot changes the amount given, not the price:
        // lifesavers come as 5 normally, 1 in slot 1 and 2 in slot 3, and boosts as 25 normally, 5
        // in slot 0 and 10 in slot 2.
        int dealSlot;
        Rules::Outcome outcome;
        int coinsAfter;
        // Reads what the item changed as one number, with yes or no turned into 1 or 0, so that
        // all rows can share a single check. The chrome skin gives its skin number, or -1 if it is
        // not owned.
        std::function<int(const GameApplication&)> effect;
        int effectAfter;
    } cases[] = {
        {"dash, exact balance", Rules::kDash, 1, 1, -1, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getItemBurn() ? 1 : 0; }, 1},
        {"dash, no coins", Rules::kDash, 0, 1, -1, Rules::Outcome::NeedCoins, 0,
         [](const GameApplication& a) { return a.getItemBurn() ? 1 : 0; }, 0},
        {"roll speed, one short", Rules::kRollSpeed, 74, 75, -1, Rules::Outcome::NeedCoins, 74,
         [](const GameApplication& a) { return a.getRollGravity(); }, 0},
        {"roll speed at half price", Rules::kRollSpeed, 40, 37, -1, Rules::Outcome::Bought, 3,
         [](const GameApplication& a) { return a.getRollGravity(); }, 1},
        {"dash fuel", Rules::kDashFuel, 100, 10, -1, Rules::Outcome::Bought, 90,
         [](const GameApplication& a) { return a.getBurnCapacity(); }, 20},
        {"lifesavers", Rules::kLifesavers, 15, 15, -1, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getLifesavers(); }, 5},
        {"lifesaver deal 1", Rules::kLifesavers, 3, 3, 1, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getLifesavers(); }, 1},
        {"lifesaver deal 3", Rules::kLifesavers, 9, 5, 3, Rules::Outcome::Bought, 4,
         [](const GameApplication& a) { return a.getLifesavers(); }, 2},
        {"boosts", Rules::kBoosts25, 25, 25, -1, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getInstantBoosts(); }, 25},
        {"boost deal 0", Rules::kBoosts25, 5, 5, 0, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getInstantBoosts(); }, 5},
        {"boost deal 2", Rules::kBoosts25, 7, 7, 2, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getInstantBoosts(); }, 10},
        {"400 boosts", Rules::kBoosts400, 500, 200, -1, Rules::Outcome::Bought, 300,
         [](const GameApplication& a) { return a.getInstantBoosts(); }, 400},
        {"radar turns on", Rules::kRadar, 200, 200, -1, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getRadar() && a.getRadarOn() ? 1 : 0; }, 1},
        {"chrome skin is put on", Rules::kLastSkin, 900, 800, -1, Rules::Outcome::Bought, 100,
         [](const GameApplication& a) { return a.getSkinChrome() ? a.getCurrentSkin() : -1; }, 8},
        {"wallpaper", Rules::kWallpaper, 20, 20, -1, Rules::Outcome::Bought, 0,
         [](const GameApplication& a) { return a.getWallpaper1() ? 1 : 0; }, 1},
        {"no item", -1, 50, 10, -1, Rules::Outcome::NoItem, 50,
         [](const GameApplication& a) { return a.getCoins(); }, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Items and amounts add up across purchases, so each row needs a new game; the lifesaver
        // rows, for instance, expect a count that starts at zero.
        TearDown();
        SetUp();
        app().setCoins(c.coins);
        Rules rules(app());
        EXPECT_EQ(rules.buy(c.item, c.price, c.dealSlot), c.outcome);
        EXPECT_EQ(app().getCoins(), c.coinsAfter);
        EXPECT_EQ(c.effect(app()), c.effectAfter);
    }
}

// Float costs 50 of the 100 coins, which leaves too little for a skin at 100. The second purchase
// fails, and a failed purchase must not be logged as a sale.
TEST_F(SkinShopRulesTest, BuyingLogsTheItemsEvent) {
    app().setCoins(100);
    Rules rules(app());
    ASSERT_EQ(rules.buy(Rules::kFloat, 50, -1), Rules::Outcome::Bought);
    EXPECT_TRUE(host.called("logEvent(BUY Float)"));
    EXPECT_EQ(rules.buy(Rules::kFirstSkin + 2, 100, -1), Rules::Outcome::NeedCoins);
    EXPECT_FALSE(host.called("logEvent(BUY Skin Special)"));
}

// Ownership comes before use: a radar switched on or a skin worn without being owned still counts
// as buyable. Limits sit at exact values, with fuel owned at 100 but not at 99, and roll speed
// full at 4 but not at 3. Item 20 is the skin with number 7, so it is active only while the
// current skin is 7.
TEST_F(SkinShopRulesTest, StatusFollowsOwnership) {
    const struct {
        const char* name;
        std::function<void(GameApplication&)> setUp;
        int item;
        int status;
    } cases[] = {
        {"fresh dash", [](GameApplication&) {}, Rules::kDash, Rules::kBuyable},
        {"owned dash", [](GameApplication& a) { a.setItemBurn(true); }, Rules::kDash, Rules::kOwned},
        {"magic orb", [](GameApplication& a) { a.setCrystalBall(true); }, Rules::kMagicOrb, Rules::kOwned},
        {"fuel at 99", [](GameApplication& a) { a.setABurnCapacity(99); }, Rules::kFlyFuel, Rules::kBuyable},
        {"fuel at 100", [](GameApplication& a) { a.setABurnCapacity(100); }, Rules::kFlyFuel, Rules::kOwned},
        {"roll speed 3", [](GameApplication& a) { a.setRollGravity(3); }, Rules::kRollSpeed, Rules::kBuyable},
        {"roll speed 4", [](GameApplication& a) { a.setRollGravity(4); }, Rules::kRollSpeed, Rules::kFull},
        {"lifesavers always", [](GameApplication& a) { a.setLifesavers(50); }, Rules::kLifesavers, Rules::kBuyable},
        {"radar on", [](GameApplication& a) { a.setRadar(true); a.setRadarOn(true); }, Rules::kRadar, Rules::kActive},
        {"radar off", [](GameApplication& a) { a.setRadar(true); }, Rules::kRadar, Rules::kInactive},
        {"radar flag without radar", [](GameApplication& a) { a.setRadarOn(true); }, Rules::kRadar, Rules::kBuyable},
        {"skin worn", [](GameApplication& a) { a.setSkinBacon(true); a.setCurrentSkin(7); }, 20, Rules::kActive},
        {"skin owned", [](GameApplication& a) { a.setSkinBacon(true); a.setCurrentSkin(2); }, 20, Rules::kInactive},
        {"skin worn, not owned", [](GameApplication& a) { a.setCurrentSkin(7); }, 20, Rules::kBuyable},
        {"wallpaper", [](GameApplication& a) { a.setWallpaper1(true); }, Rules::kWallpaper, Rules::kOwnedWallpaper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setUp(app());
        // The rules object is made after the row's state is set and lasts only for this one
        // question.
        EXPECT_EQ(Rules(app()).status(c.item), c.status);
    }
}

// Locks open in two stages. Dash frees the items that need nothing more, such as Fly Dash and dash
// fuel, while each of the other fuels waits for the move that burns it.
TEST_F(SkinShopRulesTest, LocksWaitForDashThenForEachMove) {
    Rules rules(app());
    // Starts at 1 because Dash is item 0 and the only one open from the beginning.
    for (int item = 1; item < Rules::kItemCount; ++item) {
        EXPECT_TRUE(rules.isLocked(item)) << item;
    }
    EXPECT_FALSE(rules.isLocked(Rules::kDash));
    // The rules object was made before this change and still sees it, as it reads the application
    // each time it is asked.
    app().setItemBurn(true);
    EXPECT_FALSE(rules.isLocked(Rules::kFlyDash));
    EXPECT_FALSE(rules.isLocked(Rules::kDashFuel));
    for (int item : {Rules::kFlyFuel, Rules::kFloatFuel, Rules::kMagicFuel}) {
        EXPECT_TRUE(rules.isLocked(item)) << item;
    }
    app().setItemAngledBurn(true);
    app().setItemVerticalBurn(true);
    app().setCrystalBall(true);
    for (int item : {Rules::kFlyFuel, Rules::kFloatFuel, Rules::kMagicFuel}) {
        EXPECT_FALSE(rules.isLocked(item)) << item;
    }
}

// The time left is 1800 minus the seconds since the start, so 1 second in leaves 1799 and 1200
// seconds in leave 600. Exactly at the start the answer is 0 as well, and the sale counts as over,
// just as it does after 1800 seconds.
TEST_F(SkinShopRulesTest, SaleRunsForHalfAnHourThenEndsForGood) {
    const long start = 1000000;
    const struct {
        long now;
        int secondsLeft;
    } cases[] = {{start, 0}, {start + 1, 1799}, {start + 1200, 600}, {start + 1799, 1}, {start + 1800, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now - start);
        app().setShowedSale(true);
        // Asking for the time left can itself mark the sale as over, so the mark left by the first
        // row has to be taken back before the next one.
        app().setSaleOver(false);
        app().setSaleStart(static_cast<int32_t>(start));
        EXPECT_EQ(Rules(app()).saleSecondsLeft(c.now), c.secondsLeft);
        EXPECT_EQ(app().getSaleOver(), c.secondsLeft == 0);
    }
    // With no sale shown the answer is also 0, but this time the over mark must stay unset, or the
    // sale could be used up before it began.
    app().setShowedSale(false);
    app().setSaleOver(false);
    EXPECT_EQ(Rules(app()).saleSecondsLeft(start + 5), 0);
    EXPECT_FALSE(app().getSaleOver()) << "a sale that never started is not ended";
}

TEST_F(SkinShopRulesTest, PricesHalveDuringTheSale) {
    EXPECT_EQ(Rules::price(Rules::kRollSpeed, false), 75);
    EXPECT_EQ(Rules::price(Rules::kRollSpeed, true), 37);
    // Halving drops the remainder, so a price of 1 becomes 0 and Dash costs nothing during a sale,
    // as 75 becomes 37.
    EXPECT_EQ(Rules::price(Rules::kDash, true), 0);
    EXPECT_EQ(Rules::price(Rules::kLastSkin, true), 400);
}

// With levels 1 and 2 done, the skip gives level 3 the lowest finished result, a score of 1 and
// one star, and the next open level is 4. The coins go 30 - 25 + 1 = 6.
TEST_F(SkinShopRulesTest, LevelSkipFinishesTheFirstOpenLevelUntilLevel74IsDone) {
    CommonScoreManager* scores = CommonScoreManager::sharedManager();
    scores->submitLocalScore(500, 1, 1, 7);
    scores->submitLocalScore(400, 1, 2, 3);
    app().setItemBurn(true);
    app().setCoins(30);
    Rules rules(app());
    EXPECT_EQ(rules.firstUnfinishedLevel(), 3);
    ASSERT_EQ(rules.buy(Rules::kLevelSkip, 25, -1), Rules::Outcome::Bought);
    EXPECT_EQ(scores->getHighScoreForLevel(3), 1);
    EXPECT_EQ(scores->getLevelHighStars(3), 1);
    EXPECT_EQ(app().getCoins(), 6) << "25 paid, one coin back";
    EXPECT_EQ(rules.firstUnfinishedLevel(), 4);
    EXPECT_EQ(rules.status(Rules::kLevelSkip), Rules::kBuyable);
    // Finishing level 74 ends the offer even though levels from 4 on are still open, so the status
    // depends on that one level and not on a search for gaps.
    scores->submitLocalScore(10, 5, 74, 1);
    EXPECT_EQ(rules.status(Rules::kLevelSkip), Rules::kOwned);
}

// Turning an item off keeps it owned, so the radar can be switched on again without paying. For
// skins, turning on stores the skin's number and turning off stores 0.
TEST_F(SkinShopRulesTest, TurningOnAndOffSwitchesRadarAndSkins) {
    app().setRadar(true);
    app().setSkinChocolate(true);
    Rules rules(app());
    EXPECT_EQ(rules.turnOff(Rules::kRadar), "");
    EXPECT_FALSE(app().getRadarOn());
    EXPECT_EQ(rules.turnOn(Rules::kRadar), "");
    EXPECT_TRUE(app().getRadarOn());
    EXPECT_EQ(rules.turnOn(Rules::kFirstSkin), "Quelby Decorated!");
    EXPECT_EQ(app().getCurrentSkin(), 1);
    EXPECT_EQ(rules.turnOff(Rules::kFirstSkin), "Quelby made Plain!");
    EXPECT_EQ(app().getCurrentSkin(), 0);
    // Only the first skin was granted, so asking for the second must leave the current skin at 0.
    EXPECT_EQ(rules.turnOn(Rules::kFirstSkin + 1), "") << "a skin not owned is not put on";
    EXPECT_EQ(app().getCurrentSkin(), 0);
}

}  // namespace
