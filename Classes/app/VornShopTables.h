#pragma once

// Static item tables of the garage shop: display orders, prices, level
// requirements, driver coin bonuses and the players' upgrade levels.
// Prices: positive in coins, negative in Bucks, zero free.
// The shop screen inherits these so they read as VornShop::carOrder and so on.
class VornShopTables {
public:
    static constexpr int kCarCount = 19;
    static constexpr int kWheelCount = 18;
    static constexpr int kWheelStatSlots = 19;
    static constexpr int kDriverCount = 9;
    static constexpr int kFireCount = 12;
    static constexpr int kStatLevelCount = 6;
    static constexpr int kMaxStatLevel = 6;
    static constexpr int kSpecialCount = 2;

    // Car id shown at each carousel position.
    static const int carOrder[kCarCount];
    // By car position.
    static int vornCarCosts[kCarCount];
    static int carLevelsUnlocked[kCarCount];
    static int vornCarCostsUnlocked[kCarCount];
    static const int carWaitTimes[kCarCount];
    static const int carWaitCosts[kCarCount];
    // By wheel id.
    static int vornWheelCosts[kWheelCount];
    // Driver id shown at each carousel position.
    static const int driverOrder[kDriverCount];
    // By driver position.
    static int vornDriverCosts[kDriverCount];
    // By driver id: percent added to race coin rewards.
    static const int driverCoinBonus[kDriverCount];
    // By fire id.
    static int vornFireCosts[kFireCount];
    // Price of the next upgrade from the current level 0-5.
    static const int statCosts[kStatLevelCount];
    // 0 stinger pack, 1 super-shield pack.
    static const int specialCosts[kSpecialCount];
    static const int specialCostsDiscount[kSpecialCount];
    // Upgrade levels 0-6: by car id, and by wheel id (one spare slot).
    static int carTopSpeedStats[kCarCount];
    static int carAccelStats[kCarCount];
    static int tractionStats[kWheelStatSlots];
    static int gravityStats[kWheelStatSlots];

    // Puts the writable price and level tables back to their shipped values
    // and the upgrade levels to zero.
    static void resetTables();
};
