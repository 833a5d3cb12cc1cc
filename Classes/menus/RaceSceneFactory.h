#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Makes the race scene of a level (1-75) for the loading screen. The race
// code installs the maker that picks its level class; until one is
// installed, and for a level outside 1-75, there is no scene.
class RaceSceneFactory {
public:
    using Maker = std::function<engine::Scene*(int level)>;

    static void setMaker(Maker maker);
    static bool hasMaker();
    // The level's race scene, or null (with a log line).
    static engine::Scene* sceneForLevel(int level);
};
