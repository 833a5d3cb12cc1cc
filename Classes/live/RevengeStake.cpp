/*
 * Moves trophies out of the ranking for a revenge race and back again, remembering the amount in
 * one static value where -1 means none.
 */
#include "Classes/live/RevengeStake.h"

#include <algorithm>

#include "Classes/app/GameApplication.h"
#include "engine/Log.h"

int RevengeStake::held_ = -1;

int RevengeStake::take(GameApplication& app) {
    // A ranking of 10 gives up 10; a ranking of 0 gives up 0, which still counts as held.
    const int taken = std::min(kStake, std::max(0, app.getRanking()));
    app.setRanking(app.getRanking() - taken);
    held_ = taken;
    return taken;
}

int RevengeStake::giveBack(GameApplication& app) {
    int stake = held_;
    if (stake < 0) {
        engine::log("Revenge stake not recorded at set-up, returning %d", kStake);
        stake = kStake;
    }
    app.setRanking(app.getRanking() + stake);
    held_ = -1;
    return stake;
}

bool RevengeStake::isHeld() { return held_ >= 0; }

void RevengeStake::forget() { held_ = -1; }
