#pragma once

#include <vector>

class LivePlayer;

// What a finished race pays the local player, by place and race kind.
class WinnersRewards {
public:
    static constexpr int kLastPlace = 4;
    static constexpr int kLevelSize = 100;

    struct Reward {
        int coins = 0;
        int trophies = 0;
        int bucks = 0;
    };

    // place from 1; driverBonusPercent is added to the coins only.
    static Reward forPlace(int place, bool revenge, int driverBonusPercent, int cashForWin);
    // The place (from 1) of the racer with myLiveID in a list already in
    // finishing order; kLastPlace when the racer is missing.
    static int placeOf(const std::vector<LivePlayer*>& racers, int myLiveID);
    // Trophies to level (never below 0).
    static int levelFor(int trophies);
    // The percent a driver adds to coin rewards; 0 for an unknown driver.
    static int driverBonus(int driver);
};
