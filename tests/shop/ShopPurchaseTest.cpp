/*
 * Tests the shop's buying rules without showing the garage. Each test sets balances, trophies,
 * ownership or upgrade levels, calls ShopPurchase, and checks the returned outcome together with
 * what changed in the application, the static shop tables and the host's events. A price's sign
 * carries its currency: above zero means coins, below zero means Bucks. Refused calls matter as
 * much as sales, since they must leave money and ownership as they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/shop/ShopPurchase.h"
#include "tests/shop/ShopFixture.h"

namespace {

using Outcome = ShopPurchase::Outcome;

class ShopPurchaseTest : public ShopFixture {
protected:
    // Builds a new ShopPurchase for each call, so nothing carries over between calls except what
    // is stored in the application and the tables.
    ShopPurchase rules() const { return ShopPurchase(app()); }
};

struct BuyCase {
    const char* name;
    // A plain int, so that a kind outside the known ones can be tried as well.
    int kind;
    int index;
    int coins;
    int bucks;
    int trophies;
    Outcome outcome;
    int coinsAfter;
    int bucksAfter;
    // The one event expected after a sale, or null in rows that end in a refusal and must send
    // none.
    const char* event;
};

TEST_F(ShopPurchaseTest, BuyingChecksPriceBalanceLevelAndOwnership) {
    // The rows share one application and ownership piles up, so order matters: the refused tries
    // for cars 4 and 18 come before the rows that sell them. The level is trophies / 100, so 399
    // trophies give level 3 and are refused for car 4, while 400 give level 4 and are enough.
    const BuyCase cases[] = {
        {"car for exactly its coins", ShopPurchase::kCar, 1, 100, 0, 0, Outcome::Done, 0, 0, "car2.png"},
        {"car one coin short", ShopPurchase::kCar, 2, 299, 5, 0, Outcome::NeedCoins, 299, 5, nullptr},
        {"last car one Buck short", ShopPurchase::kCar, 18, 9000, 26, 0, Outcome::NeedBucks, 9000, 26, nullptr},
        {"last car for 27 Bucks", ShopPurchase::kCar, 18, 0, 27, 0, Outcome::Done, 0, 0, "car19.png"},
        {"car above the player's level", ShopPurchase::kCar, 4, 5000, 500, 399, Outcome::NeedsLevel, 5000, 500, nullptr},
        {"car at its level", ShopPurchase::kCar, 4, 1000, 0, 400, Outcome::Done, 0, 0, "car5.png"},
        {"first car is owned", ShopPurchase::kCar, 0, 100, 100, 0, Outcome::AlreadyOwned, 100, 100, nullptr},
        {"dearest wheels", ShopPurchase::kWheel, 17, 28000, 0, 0, Outcome::Done, 0, 0, "wheel18.png"},
        {"driver for Bucks", ShopPurchase::kDriver, 1, 0, 20, 0, Outcome::Done, 0, 0, "zombie-shop.png"},
        {"fire one coin short", ShopPurchase::kFire, 11, 49999, 0, 0, Outcome::NeedCoins, 49999, 0, nullptr},
        {"fire for coins", ShopPurchase::kFire, 3, 750, 3, 0, Outcome::Done, 0, 3, "testtube-steam.png"},
        {"car past the table", ShopPurchase::kCar, 19, 99999, 999, 0, Outcome::Invalid, 99999, 999, nullptr},
        {"negative index", ShopPurchase::kWheel, -1, 99999, 999, 0, Outcome::Invalid, 99999, 999, nullptr},
        {"no such kind", 4, 0, 99999, 999, 0, Outcome::Invalid, 99999, 999, nullptr},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        setBalances(c.coins, c.bucks, c.trophies);
        host.events.clear();
        // Taken before the call, because a refusal must leave ownership as it was, and that is not
        // always false: the first car is owned from the start. It also asks about kinds and
        // indexes outside the tables.
        const bool ownedBefore = rules().isOwned(c.kind, c.index);
        EXPECT_EQ(rules().buyItem(c.kind, c.index), c.outcome);
        EXPECT_EQ(app().getCoins(), c.coinsAfter);
        EXPECT_EQ(app().getCash(), c.bucksAfter);
        if (c.outcome == Outcome::Done) {
            EXPECT_FALSE(ownedBefore);
            EXPECT_TRUE(rules().isOwned(c.kind, c.index));
            EXPECT_TRUE(rules().isCurrent(c.kind, c.index));
            // Exactly one event per sale. It has to stop here on a mismatch, since the next line
            // reads the first entry.
            ASSERT_EQ(host.events.size(), 1u);
            EXPECT_EQ(host.events[0], c.event);
        } else {
            EXPECT_EQ(rules().isOwned(c.kind, c.index), ownedBefore);
            EXPECT_TRUE(host.events.empty());
        }
    }
}

// Prices come from the host's A/B lists, so any int can arrive as a price.
TEST_F(ShopPurchaseTest, FundsAreCheckedForEveryIntPrice) {
    setBalances(INT_MAX, INT_MAX, 0);
    // INT_MIN stands for 2147483648 Bucks, one more than an int balance can hold, so even the
    // fullest purse falls short. Negating it as an int would overflow, so the check must not do
    // that.
    EXPECT_EQ(rules().checkFunds(INT_MIN), Outcome::NeedBucks);
    // The largest payable price in Bucks: it equals the balance exactly, and an exact match is
    // enough.
    EXPECT_EQ(rules().checkFunds(-INT_MAX), Outcome::Done);
    EXPECT_EQ(rules().checkFunds(INT_MAX), Outcome::Done);
    setBalances(0, 0, 0);
    EXPECT_EQ(rules().checkFunds(INT_MAX), Outcome::NeedCoins);
    // A price of 0 is met by an empty purse.
    EXPECT_EQ(rules().checkFunds(0), Outcome::Done);
}

TEST_F(ShopPurchaseTest, AnOwnedItemIsNeverPaidForAgain) {
    setBalances(1000, 0);
    ASSERT_EQ(rules().buyItem(ShopPurchase::kCar, 2), Outcome::Done);
    // The car at position 2 costs 300 coins, so 1000 becomes 700, and the second try must leave it
    // at 700.
    EXPECT_EQ(app().getCoins(), 700);
    EXPECT_EQ(rules().buyItem(ShopPurchase::kCar, 2), Outcome::AlreadyOwned);
    EXPECT_EQ(app().getCoins(), 700);
    // Owned but above the player's level (the requirement was raised): no early unlock either.
    VornShopTables::carLevelsUnlocked[2] = 50;
    app().setCash(500);
    EXPECT_EQ(rules().buyItem(ShopPurchase::kCar, 2), Outcome::AlreadyOwned);
    // Ownership is looked at ahead of the level and the money: the car now needs level 50 and 500
    // Bucks are at hand, yet the answer is still AlreadyOwned.
    EXPECT_EQ(rules().buyCarEarly(2, VornShopTables::vornCarCostsUnlocked[2]), Outcome::AlreadyOwned);
    EXPECT_EQ(app().getCash(), 500);
}

TEST_F(ShopPurchaseTest, PurchaseAndChoiceAreSaved) {
    setBalances(5000, 30);
    ASSERT_EQ(rules().buyItem(ShopPurchase::kCar, 3), Outcome::Done);
    ASSERT_EQ(rules().buyItem(ShopPurchase::kDriver, 1), Outcome::Done);
    reloadApplication();
    // The rules take a position in the shop's order, while the application stores ids, so carOrder
    // and driverOrder translate between the two.
    EXPECT_TRUE(app().isCarOwned(VornShopTables::carOrder[3]));
    EXPECT_EQ(app().getCurrentCar(), VornShopTables::carOrder[3]);
    EXPECT_EQ(app().getCurrentSkin(), VornShopTables::driverOrder[1]);
    // The car took 600 of 5000 coins and the driver 20 of 30 Bucks. The balances are read after
    // the reload, so the payments were saved along with the items.
    EXPECT_EQ(app().getCoins(), 4400);
    EXPECT_EQ(app().getCash(), 10);
}

// Wheel sets use their shop index as their id, so no order table is needed here. Index 17 is the
// last set and 18 is already Invalid.
TEST_F(ShopPurchaseTest, EquippingNeedsOwnership) {
    EXPECT_EQ(rules().equipItem(ShopPurchase::kWheel, 5), Outcome::NotOwned);
    EXPECT_EQ(app().getCurrentWheel(), 0);
    app().setWheelOwned(5);
    EXPECT_EQ(rules().equipItem(ShopPurchase::kWheel, 5), Outcome::Done);
    EXPECT_EQ(app().getCurrentWheel(), 5);
    EXPECT_EQ(rules().equipItem(ShopPurchase::kWheel, 18), Outcome::Invalid);
}

struct UpgradeCase {
    // The level before the purchase; a sale raises it by one and a refusal leaves it.
    int level;
    int coins;
    int bucks;
    Outcome outcome;
    int coinsAfter;
    int bucksAfter;
};

TEST_F(ShopPurchaseTest, UpgradesCostTheirLevelsPriceUpToSix) {
    // Going from level 0 to 1 costs 100 coins, from 3 to 4 costs 1000 coins, from 4 to 5 costs 25
    // Bucks and from 5 to 6 costs 100 Bucks. Level 6 is the end whatever the balance. The row with
    // 999 coins and 50 Bucks shows that Bucks do not make up for missing coins.
    const UpgradeCase cases[] = {
        {0, 100, 0, Outcome::Done, 0, 0},          {3, 1000, 0, Outcome::Done, 0, 0},
        {3, 999, 50, Outcome::NeedCoins, 999, 50}, {4, 0, 25, Outcome::Done, 0, 0},
        {4, 5000, 24, Outcome::NeedBucks, 5000, 24}, {5, 0, 100, Outcome::Done, 0, 0},
        {6, 9999, 999, Outcome::MaxLevel, 9999, 999},
    };
    const int position = 0;
    // The purchase is asked for by shop position, but the stat tables are indexed by car id.
    const int car = VornShopTables::carOrder[position];
    for (int stat : {ShopPurchase::kTopSpeed, ShopPurchase::kAcceleration}) {
        for (const UpgradeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "stat " << stat << " from level " << c.level);
            // A reference into the static table: the row's starting level is written through it,
            // and the level after the purchase is read back through it.
            int& level = stat == ShopPurchase::kTopSpeed ? VornShopTables::carTopSpeedStats[car]
                                                          : VornShopTables::carAccelStats[car];
            level = c.level;
            setBalances(c.coins, c.bucks);
            EXPECT_EQ(rules().buyUpgrade(stat, position), c.outcome);
            EXPECT_EQ(level, c.outcome == Outcome::Done ? c.level + 1 : c.level);
            EXPECT_EQ(app().getCoins(), c.coinsAfter);
            EXPECT_EQ(app().getCash(), c.bucksAfter);
        }
    }
}

TEST_F(ShopPurchaseTest, UpgradesNeedTheItemOwnedAndInUse) {
    setBalances(10000, 1000);
    // Ownership is tested before use: the car is NotOwned at first, and NotEquipped once it is
    // owned but not the current one. Plenty of money is held, so neither refusal is about the
    // price.
    EXPECT_EQ(rules().checkUpgrade(ShopPurchase::kTopSpeed, 1), Outcome::NotOwned);
    app().setCarOwned(VornShopTables::carOrder[1]);
    EXPECT_EQ(rules().checkUpgrade(ShopPurchase::kTopSpeed, 1), Outcome::NotEquipped);
    EXPECT_EQ(rules().buyUpgrade(ShopPurchase::kTopSpeed, 1), Outcome::NotEquipped);
    EXPECT_EQ(app().getCoins(), 10000);
    // The same rule for a wheel set: owning it is not enough, and making it the current one lets
    // the upgrade through.
    app().setWheelOwned(2);
    EXPECT_EQ(rules().checkUpgrade(ShopPurchase::kGravity, 2), Outcome::NotEquipped);
    app().setCurrentWheel(2);
    EXPECT_EQ(rules().buyUpgrade(ShopPurchase::kGravity, 2), Outcome::Done);
    EXPECT_EQ(VornShopTables::gravityStats[2], 1);
    EXPECT_EQ(rules().checkUpgrade(ShopPurchase::kTraction, 18), Outcome::Invalid) << "the spare slot is no wheel set";
    reloadApplication();
    EXPECT_EQ(VornShopTables::gravityStats[2], 1) << "upgrade levels are saved";
}

TEST_F(ShopPurchaseTest, WeaponPacksAddTwentyForTheirPrice) {
    setBalances(0, 25);
    // The caller passes the price in, which is how one rule serves both the full price of 25 and
    // the discounted 22. Each sale here uses up the balance exactly.
    EXPECT_EQ(rules().buyPack(ShopPurchase::kStingerPack, VornShopTables::specialCosts[0]), Outcome::Done);
    EXPECT_EQ(app().getStingers(), 20);
    EXPECT_EQ(app().getCash(), 0);
    EXPECT_EQ(rules().buyPack(ShopPurchase::kSuperPack, VornShopTables::specialCosts[1]), Outcome::NeedBucks);
    EXPECT_EQ(app().getSupers(), 0);
    app().setCash(22);
    EXPECT_EQ(rules().buyPack(ShopPurchase::kSuperPack, VornShopTables::specialCostsDiscount[1]), Outcome::Done);
    EXPECT_EQ(app().getSupers(), 20);
    EXPECT_EQ(app().getCash(), 0);
    // There is no pack 2. With no Bucks left a price of -1 could not be paid either, so Invalid
    // shows that the pack is checked before the funds.
    EXPECT_EQ(rules().buyPack(2, -1), Outcome::Invalid);
    EXPECT_TRUE(host.events.empty()) << "the packs' events are the dialog's, not the hard sell's";
}

TEST_F(ShopPurchaseTest, EarlyUnlockTakesTheEarlyPriceInBucks) {
    // 399 trophies make level 3, one below what the car at position 4 needs, and 39 Bucks are one
    // short of the early price of 40.
    setBalances(0, 39, 399);
    EXPECT_TRUE(rules().isCarLocked(4));
    EXPECT_EQ(rules().buyCarEarly(4, -40), Outcome::NeedBucks);
    EXPECT_FALSE(rules().isOwned(ShopPurchase::kCar, 4));
    app().setCash(45);
    EXPECT_EQ(rules().buyCarEarly(4, -40), Outcome::Done);
    EXPECT_TRUE(rules().isCurrent(ShopPurchase::kCar, 4));
    EXPECT_EQ(app().getCash(), 5);
    ASSERT_FALSE(host.events.empty());
    // Compares the last event, so other events may come before it.
    EXPECT_EQ(host.events.back(), "Unlock and Buy Early");
}

TEST_F(ShopPurchaseTest, EarlyUnlockSellsOnlyAStillLockedCarAtAPriceAboveZero) {
    const struct {
        const char* what;
        int position;
        int trophies;
        int price;
        Outcome outcome;
    } cases[] = {
        {"the price shown is charged", 5, 0, -60, Outcome::Done},
        {"reached the car's level meanwhile", 6, 800, -70, Outcome::Invalid},
        {"a car that needs no level", 1, 0, -20, Outcome::Invalid},
        {"an early price of 0", 4, 0, 0, Outcome::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBalances(0, 100, c.trophies);
        EXPECT_EQ(rules().buyCarEarly(c.position, c.price), c.outcome);
        const bool sold = c.outcome == Outcome::Done;
        EXPECT_EQ(rules().isOwned(ShopPurchase::kCar, c.position), sold);
        // The price is negative, so adding it takes the Bucks away: 100 - 60 leaves 40.
        EXPECT_EQ(app().getCash(), sold ? 100 + c.price : 100);
    }
}

TEST_F(ShopPurchaseTest, CarsNeedingNoLevelAreNeverLocked) {
    setBalances(0, 0, 0);
    // At level 0 a car is locked exactly when it asks for a level. Positions 0 to 3 and the last
    // car, 18, ask for none, while 4 to 17 do.
    for (int position : {0, 1, 2, 3, 18}) {
        EXPECT_FALSE(rules().isCarLocked(position)) << position;
    }
    for (int position = 4; position < 18; ++position) {
        EXPECT_TRUE(rules().isCarLocked(position)) << position;
    }
}

TEST_F(ShopPurchaseTest, PriceTextsCarryTheCurrencyGlyph) {
    // The sign picks the glyph and is not printed: 1000 ends in the coin glyph, -25 becomes 25
    // with the Bucks glyph. Each glyph is one character written as its two UTF-8 bytes.
    EXPECT_EQ(ShopPurchase::priceText(1000), "1,000\xC2\xBD");
    EXPECT_EQ(ShopPurchase::priceText(-25), "25\xC2\xBC");
    EXPECT_EQ(ShopPurchase::priceText(30000), "30,000\xC2\xBD");
}

}  // namespace
