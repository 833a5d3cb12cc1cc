#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Makes the race scene of a level (1-75) for the loading screen: through the
// level classes, unless a stand-in maker is installed (tests install one to
// load without a race). A level outside 1-75 has no scene.
class RaceSceneFactory {
public:
    using Maker = std::function<engine::Scene*(int level)>;

    // An empty maker restores the level classes.
    static void setMaker(Maker maker);
    // The level's race scene, or null (with a log line).
    static engine::Scene* sceneForLevel(int level);
};
