/*
 * Holds the shop's numbers in static arrays shared by all users of the class. Writable price and
 * level tables have constant shipped copies here, and resetTables copies those over them and
 * zeroes the upgrade levels. It also runs once during static initialisation, which gives the
 * tables their first contents.
 */
#include "Classes/app/VornShopTables.h"

#include <algorithm>
#include <iterator>

namespace {

// The three car tables run in parallel by position: position 4 has 1000 coins here, level 4 in the
// next table and -40, meaning 40 Bucks, in the third. A new car needs an entry at the same index
// in each.
constexpr int kShippedCarCosts[VornShopTables::kCarCount] = {
    0, 100, 300, 600, 1000, 1500, 2200, 3000, 4200, 5400,
    6600, 7800, 9000, 11500, 14000, 17500, 20000, 30000, -27};
constexpr int kShippedCarLevels[VornShopTables::kCarCount] = {
    0, 0, 0, 0, 4, 6, 8, 11, 14, 17, 20, 25, 30, 35, 40, 45, 50, 75, 0};
constexpr int kShippedCarCostsUnlocked[VornShopTables::kCarCount] = {
    0, -20, -25, -30, -40, -60, -70, -90, -100, -150,
    -175, -200, -300, -400, -500, -700, -900, -1000, 0};
constexpr int kShippedWheelCosts[VornShopTables::kWheelCount] = {
    0, 300, 500, 700, 900, 1200, 1500, 2000, 2500,
    3500, 5000, 7500, 10000, 12000, 15000, 20000, 25000, 28000};
constexpr int kShippedDriverCosts[VornShopTables::kDriverCount] = {
    0, -20, -40, -100, -100, -100, -100, -100, -100};
constexpr int kShippedFireCosts[VornShopTables::kFireCount] = {
    0, 300, 600, 750, 900, 1250, 2500, 4000, 8000, 15000, 25000, 50000};

template <class Array, class Source>
void copyTable(Array& target, const Source& source) {
    // The length comes from the source alone, so the target must be at least as long. Here both
    // are sized by the same constant.
    std::copy(std::begin(source), std::end(source), std::begin(target));
}

}  // namespace

// Each id from 0 to 18 appears once. Position 0 shows car 12, so its price is vornCarCosts[0] but
// its top speed level is carTopSpeedStats[12]; mixing up position and id silently reads another
// car's entry.
const int VornShopTables::carOrder[kCarCount] = {
    12, 6, 5, 9, 14, 3, 0, 10, 13, 2, 7, 1, 8, 11, 16, 15, 17, 4, 18};
// Starts as zeros until the reset runs, so a static initialiser that runs earlier would read every
// car as free.
int VornShopTables::vornCarCosts[kCarCount] = {};
int VornShopTables::carLevelsUnlocked[kCarCount] = {};
int VornShopTables::vornCarCostsUnlocked[kCarCount] = {};
const int VornShopTables::carWaitTimes[kCarCount] = {
    60, 60, 60, 60, 60, 1, 1, 60, 60, 60, 60, 60, 1, 60, 60, 60, 60, 60, 60};
const int VornShopTables::carWaitCosts[kCarCount] = {
    10, 60, 60, 10, 10, 5, 5, 10, 10, 10, 10, 60, 1, 10, 10, 1440, 1440, 1440, 1440};
int VornShopTables::vornWheelCosts[kWheelCount] = {};
// Position 1 shows driver 4: the price is at index 1 (20 Bucks), the coin bonus at index 4 (25
// percent).
const int VornShopTables::driverOrder[kDriverCount] = {2, 4, 5, 0, 1, 3, 6, 8, 7};
int VornShopTables::vornDriverCosts[kDriverCount] = {};
const int VornShopTables::driverCoinBonus[kDriverCount] = {
    100, 100, 0, 100, 25, 50, 100, 100, 100};
int VornShopTables::vornFireCosts[kFireCount] = {};
// Indexed by the current level, so level 6, the highest, has no entry and must be ruled out before
// the look-up.
const int VornShopTables::statCosts[kStatLevelCount] = {100, 250, 500, 1000, -25, -100};
const int VornShopTables::specialCosts[kSpecialCount] = {-25, -25};
const int VornShopTables::specialCostsDiscount[kSpecialCount] = {-22, -22};
int VornShopTables::carTopSpeedStats[kCarCount] = {};
int VornShopTables::carAccelStats[kCarCount] = {};
int VornShopTables::tractionStats[kWheelStatSlots] = {};
int VornShopTables::gravityStats[kWheelStatSlots] = {};

void VornShopTables::resetTables() {
    copyTable(vornCarCosts, kShippedCarCosts);
    copyTable(carLevelsUnlocked, kShippedCarLevels);
    copyTable(vornCarCostsUnlocked, kShippedCarCostsUnlocked);
    copyTable(vornWheelCosts, kShippedWheelCosts);
    copyTable(vornDriverCosts, kShippedDriverCosts);
    copyTable(vornFireCosts, kShippedFireCosts);
    // Upgrade levels go too, so a reset during play discards whatever was loaded into these
    // arrays.
    std::fill(std::begin(carTopSpeedStats), std::end(carTopSpeedStats), 0);
    std::fill(std::begin(carAccelStats), std::end(carAccelStats), 0);
    std::fill(std::begin(tractionStats), std::end(tractionStats), 0);
    std::fill(std::begin(gravityStats), std::end(gravityStats), 0);
}

namespace {
// Fills the writable tables with their shipped values before main runs.
const bool kTablesFilled = (VornShopTables::resetTables(), true);
}  // namespace
