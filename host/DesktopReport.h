#pragma once

#include <string>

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

    long frames = 0;
    // Class of the running screen; empty: null.
    std::string screen;
    bool hasBalances = false;
    Balances balances;

    std::string toJson() const;
    bool write(const std::string& path) const;

    // The class of the screen a scene shows: its first child's class (the
    // screen layer), else the scene's own; empty without a scene.
    static std::string screenName(const engine::Scene* scene);
};

}  // namespace host
