#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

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

    // The game's name for a node's class (a base class the game knows the
    // screen by, e.g. every race level as its race class), or empty to use
    // the node's own class.
    using ClassNamer = std::function<std::string(const engine::Node& node)>;

    // The class of the screen a scene shows: the first of its nodes, level
    // by level, whose class is the game's rather than the engine's, else
    // its first child's, else the scene's own; empty without a scene.
    // Classes are named by the namer where it gives a name.
    static std::string screenName(const engine::Scene* scene, const ClassNamer& namer = nullptr);
};

}  // namespace host
