#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace host {

// The JSON summary the desktop program writes at exit. Parts that do not
// apply (no race, no live session, no application) are written as null.
class DesktopReport {
public:
    struct Balances {
        int coins = 0;
        int bucks = 0;
        int trophies = 0;
        int plays = 0;
    };

    struct Race {
        int level = 0;
        // "waiting", "racing", "finished" or "gaveup".
        std::string state;
        int matchType = 0;
        // Live races only (else null).
        bool live = false;
        int localLiveId = 0;
        // Live id and finish time in seconds, in racer order.
        std::vector<std::pair<int, double>> finishTimes;
    };
    struct Live {
        std::string channel;
        int racers = 0;
        long sent = 0;
        long received = 0;
    };

    long frames = 0;
    // Class of the running screen; empty: null.
    std::string screen;
    bool hasRace = false;
    Race race;
    bool hasLive = false;
    Live live;
    bool hasBalances = false;
    Balances balances;

    std::string toJson() const;
    bool write(const std::string& path) const;

    // The class of the screen a scene shows: the first of its nodes, level
    // by level, whose class is the game's rather than the engine's, else
    // its first child's, else the scene's own; empty without a scene.
    static std::string screenName(const engine::Scene* scene);
};

}  // namespace host
