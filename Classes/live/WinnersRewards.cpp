/*
 * Works out race pay as plain values: coins, trophies and bucks by place, the driver's coin bonus,
 * and the level that a trophy count gives.
 */
#include "Classes/live/WinnersRewards.h"

#include <algorithm>

#include "Classes/app/VornShopTables.h"
#include "Classes/live/LivePlayer.h"

namespace {

constexpr int kRevengeLoss = -25;

WinnersRewards::Reward normalReward(int place, int cashForWin) {
    switch (place) {
    case 1:
        return {50, 25, cashForWin};
    case 2:
        return {25, 15, 0};
    case 3:
        return {10, 5, 0};
    default:
        return {};
    }
}

WinnersRewards::Reward revengeReward(int place, int cashForWin) {
    // In a revenge race, places other than 1 pay no coins and cost 25 trophies.
    if (place == 1) {
        return {50, 50, cashForWin};
    }
    return {0, kRevengeLoss, 0};
}

}  // namespace

WinnersRewards::Reward WinnersRewards::forPlace(int place, bool revenge, int driverBonusPercent,
                                                int cashForWin) {
    Reward reward = revenge ? revengeReward(place, cashForWin) : normalReward(place, cashForWin);
    // The cast drops the fraction: 25 coins with a 10 percent bonus make 27.5 and pay 27.
    reward.coins = static_cast<int>(reward.coins + reward.coins * static_cast<double>(driverBonusPercent) / 100);
    return reward;
}

int WinnersRewards::placeOf(const std::vector<LivePlayer*>& racers, int myLiveID) {
    int place = kLastPlace;
    for (size_t i = 0; i < racers.size(); ++i) {
        // Null entries are skipped but still take up a place.
        if (racers[i] && racers[i]->getLiveID() == myLiveID) {
            place = static_cast<int>(i) + 1;
        }
    }
    return place;
}

int WinnersRewards::levelFor(int trophies) {
    // Level 2 spans 200 to 299 trophies; the max turns a count such as -150, which divides to -1,
    // into 0.
    return std::max(0, trophies / kLevelSize);
}

int WinnersRewards::driverBonus(int driver) {
    if (driver < 0 || driver >= VornShopTables::kDriverCount) {
        return 0;
    }
    return VornShopTables::driverCoinBonus[driver];
}
