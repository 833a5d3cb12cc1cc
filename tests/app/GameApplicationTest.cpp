/*
 * Checks the state of GameApplication and the shop tables without a launch, mostly from the bare
 * object the fixture supplies. Ownership can be reached by index or by named flag, and the tests
 * hold the two views together. Upgrade levels live in static arrays of VornShopTables and travel
 * through digit strings kept by the application, so those tests fill an array or a string, convert
 * it and read the other side. The arrays are shared by the whole process, which is why overridden
 * values need resetTables to go back.
 */
#include "Classes/app/GameApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "Classes/app/GameConfiguration.h"
#include "Classes/app/VornShopTables.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "tests/app/AppFixture.h"

namespace {

class GameApplicationTest : public AppFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, so the bare application is taken from a fixture that is
        // ready.
        AppFixture::SetUp();
        app = bareApplication();
    }
    GameApplication* app = nullptr;
};

// One row for each item table. The member pointers let a single loop run the same checks on four
// pairs of methods.
struct OwnershipCase {
    const char* kind;
    int count;
    bool (GameApplication::*isOwned)(int) const;
    void (GameApplication::*setOwned)(int);
};

}  // namespace

TEST_F(GameApplicationTest, OwnershipByIndexStaysInsideEachTable) {
    const OwnershipCase cases[] = {
        {"car", 19, &GameApplication::isCarOwned, &GameApplication::setCarOwned},
        {"wheel", 18, &GameApplication::isWheelOwned, &GameApplication::setWheelOwned},
        {"fire", 12, &GameApplication::isFireOwned, &GameApplication::setFireOwned},
        {"driver", 9, &GameApplication::isDriverOwned, &GameApplication::setDriverOwned},
    };
    GameApplication& application = *app;
    // The writes at -1 and at count, the first index past the end, come before anything else. They
    // have to be dropped: one that landed on a real item would show up in the loop below.
    for (const OwnershipCase& c : cases) {
        (application.*c.setOwned)(-1);
        (application.*c.setOwned)(c.count);
        EXPECT_FALSE((application.*c.isOwned)(-1)) << c.kind;
        EXPECT_FALSE((application.*c.isOwned)(c.count)) << c.kind;
        for (int i = 0; i < c.count; ++i) {
            // Still unset here, so neither the writes outside the table nor setting item i - 1
            // reached this flag.
            EXPECT_FALSE((application.*c.isOwned)(i)) << c.kind << i;
            (application.*c.setOwned)(i);
            EXPECT_TRUE((application.*c.isOwned)(i)) << c.kind << i;
        }
    }
}

// Ties index positions to named flags. Two swapped entries could still pass the round trip above
// but would fail here. Wheel names count from 1, so index 17 is wheel 18.
TEST_F(GameApplicationTest, IndicesReachTheirNamedFlags) {
    app->setCarOwned(6);
    EXPECT_TRUE(app->getOwnsVornCarSchoolBus());
    app->setCarOwned(18);
    EXPECT_TRUE(app->getOwnsVornCarDeath());
    app->setWheelOwned(17);
    EXPECT_TRUE(app->getOwnsVornWheel18());
    app->setFireOwned(0);
    EXPECT_TRUE(app->getOwnsVornFire1());
    app->setDriverOwned(0);
    EXPECT_TRUE(app->getOwnsBigfoot());
    app->setDriverOwned(7);
    EXPECT_TRUE(app->getOwnsBigfootWhite());
    app->setDriverOwned(8);
    EXPECT_TRUE(app->getOwnsCopYellow());
}

TEST_F(GameApplicationTest, UpgradeLevelsRoundTripThroughTheirDigitStrings) {
    VornShopTables::carTopSpeedStats[0] = 3;
    VornShopTables::carTopSpeedStats[18] = 6;
    // Level 10 has two digits, but position 5 of the string holds just the 1, so it reads back as
    // level 1.
    VornShopTables::carAccelStats[5] = 10;
    VornShopTables::tractionStats[17] = 2;
    // Index 18 lies past the 18 traction entries that are saved, so this 5 is not written and the
    // table reads 0 there after the load.
    VornShopTables::tractionStats[18] = 5;
    VornShopTables::gravityStats[4] = 1;
    app->saveStatsToString();
    // The string has 29 characters: the 3, seventeen zeros, the 6 of index 18 and ten more zeros.
    EXPECT_EQ(app->getSpeedStats(), "3" + std::string(17, '0') + "6" + std::string(10, '0'));
    EXPECT_EQ(app->getAccelStats().substr(5, 1), "1");
    EXPECT_EQ(app->getTractionStats(), std::string(17, '0') + "2" + std::string(11, '0'));
    EXPECT_EQ(app->getGravityStats().size(), 29u);

    // Clears the arrays first, so the levels found after the load can have come from the strings
    // alone.
    VornShopTables::resetTables();
    app->loadStatsFromString();
    EXPECT_EQ(VornShopTables::carTopSpeedStats[0], 3);
    EXPECT_EQ(VornShopTables::carTopSpeedStats[18], 6);
    EXPECT_EQ(VornShopTables::carAccelStats[5], 1);
    EXPECT_EQ(VornShopTables::tractionStats[17], 2);
    EXPECT_EQ(VornShopTables::tractionStats[18], 0);
    EXPECT_EQ(VornShopTables::gravityStats[4], 1);
}

TEST_F(GameApplicationTest, StatDigitsOutsideTheLevelsReadAsZero) {
    // Nineteen characters, enough for the table to be read. The 7 and the 9 are digits but lie
    // above the levels taken, while a 6 is kept in the test above; x and - are no digits at all.
    app->setSpeedStats("7x-9" + std::string(15, '5'));
    // Three characters are too few. Reading them in part would put a 1 in entry 0, where the 4 set
    // on the next line has to stay.
    app->setAccelStats("123");
    VornShopTables::carAccelStats[0] = 4;
    app->loadStatsFromString();
    EXPECT_EQ(VornShopTables::carTopSpeedStats[0], 0);
    EXPECT_EQ(VornShopTables::carTopSpeedStats[1], 0);
    EXPECT_EQ(VornShopTables::carTopSpeedStats[2], 0);
    EXPECT_EQ(VornShopTables::carTopSpeedStats[3], 0);
    EXPECT_EQ(VornShopTables::carTopSpeedStats[4], 5);
    EXPECT_EQ(VornShopTables::carAccelStats[0], 4) << "a short string leaves its table";
}

TEST_F(GameApplicationTest, LevelBadgeColoursStartAtTheirBands) {
    // Both nodes start as 1, 2, 3, a colour of no band, so finding it afterwards means the call
    // left the node alone. The star is expected to change from 100 to 999, with other colours at
    // 200 and 500. The text changes from 2000, with other colours at 3000 and 4000.
    struct Case {
        int level;
        engine::Color3B star;
        engine::Color3B text;
    } cases[] = {
        {99, {1, 2, 3}, {1, 2, 3}},          {100, {20, 250, 20}, {1, 2, 3}},
        {199, {20, 250, 20}, {1, 2, 3}},     {200, {222, 38, 239}, {1, 2, 3}},
        {500, {255, 20, 20}, {1, 2, 3}},     {999, {255, 20, 20}, {1, 2, 3}},
        {1000, {1, 2, 3}, {1, 2, 3}},        {1999, {1, 2, 3}, {1, 2, 3}},
        {2000, {1, 2, 3}, {255, 20, 20}},    {3000, {1, 2, 3}, {222, 38, 239}},
        {4000, {1, 2, 3}, {255, 255, 0}},    {12000, {1, 2, 3}, {255, 255, 0}},
    };
    for (const Case& c : cases) {
        // New nodes for each level, so a colour set by the case before cannot pass for a result.
        engine::RefPtr<engine::Node> star(engine::Node::create());
        engine::RefPtr<engine::Node> label(engine::Node::create());
        star->setColor(engine::Color3B(1, 2, 3));
        label->setColor(engine::Color3B(1, 2, 3));
        GameApplication::setColorForLevel(star.get(), c.level);
        GameApplication::setColorForLevelText(label.get(), c.level);
        EXPECT_EQ(star->getColor(), c.star) << c.level;
        EXPECT_EQ(label->getColor(), c.text) << c.level;
    }
}

TEST_F(GameApplicationTest, DisplayLevelDropsWholeThousands) {
    // What remains after dividing by 1000 is shown: 4321 gives 321, and exactly 1000 gives 0.
    EXPECT_EQ(GameApplication::getDisplayLevel(4321), 321);
    EXPECT_EQ(GameApplication::getDisplayLevel(999), 999);
    EXPECT_EQ(GameApplication::getDisplayLevel(1000), 0);
    EXPECT_EQ(GameApplication::getDisplayLevel(0), 0);
}

TEST_F(GameApplicationTest, ConstructionLeavesTextsEmptyAndOfferWallUnset) {
    // -1 is the value before a launch; after a first launch the lifecycle test reads 0.
    EXPECT_EQ(app->getTapPointsCredited(), -1);
    EXPECT_EQ(app->getMyFacebookName(), "");
    EXPECT_TRUE(app->getChatTexts()->empty());
    EXPECT_EQ(app->getHud(), nullptr);
    EXPECT_FALSE(app->getShowShopTutorial());
}

TEST_F(GameApplicationTest, ShopTablesHoldEveryItemOnce) {
    // Sorts a copy, so the shared table keeps its order. Once sorted, a table holding each index
    // once reads 0, 1, 2 and so on, and a duplicate or a gap puts some entry out of place.
    std::vector<int> cars(std::begin(VornShopTables::carOrder), std::end(VornShopTables::carOrder));
    std::sort(cars.begin(), cars.end());
    for (int i = 0; i < VornShopTables::kCarCount; ++i) {
        EXPECT_EQ(cars[i], i);
    }
    std::vector<int> drivers(std::begin(VornShopTables::driverOrder), std::end(VornShopTables::driverOrder));
    std::sort(drivers.begin(), drivers.end());
    for (int i = 0; i < VornShopTables::kDriverCount; ++i) {
        EXPECT_EQ(drivers[i], i);
    }
    EXPECT_EQ(VornShopTables::driverCoinBonus[VornShopTables::driverOrder[0]], 0);
}

TEST_F(GameApplicationTest, ResetPutsOverriddenPricesBack) {
    // Read before the override, so the test need not know the price and keeps working when it
    // changes.
    const int shipped = VornShopTables::vornCarCosts[18];
    VornShopTables::vornCarCosts[18] = 5;
    VornShopTables::carLevelsUnlocked[4] = 99;
    VornShopTables::carTopSpeedStats[2] = 6;
    VornShopTables::resetTables();
    EXPECT_EQ(VornShopTables::vornCarCosts[18], shipped);
    EXPECT_NE(VornShopTables::carLevelsUnlocked[4], 99);
    EXPECT_EQ(VornShopTables::carTopSpeedStats[2], 0);
}

// The configuration is one object for the whole process. The zero values can be seen only before
// the first write, and what is set here stays in it after the test.
TEST(GameConfigurationTest, StartsAtZeroUntilALevelWritesIt) {
    GameConfiguration* configuration = GameConfiguration::sharedConfiguration();
    EXPECT_EQ(configuration, GameConfiguration::sharedConfiguration());
    EXPECT_EQ(configuration->getGravity(), engine::Point(0, 0));
    EXPECT_EQ(configuration->getControlDirection(), ControlDirection2Way);
    EXPECT_EQ(configuration->getControlType(), ControlTypeDefault);
    configuration->setControlDirection(ControlDirectionTouch);
    configuration->setControlButton(ControlButtonOne);
    configuration->setGravity(engine::Point(0, -10));
    EXPECT_EQ(configuration->getControlDirection(), ControlDirectionTouch);
    EXPECT_EQ(configuration->getControlButton(), ControlButtonOne);
    EXPECT_EQ(configuration->getGravity(), engine::Point(0, -10));
}
