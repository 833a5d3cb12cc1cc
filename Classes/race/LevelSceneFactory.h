#pragma once

namespace engine {
class Scene;
}

// The race scene of a level by its number, for the loading screen, the
// level selection and the desktop program's --level.
class LevelSceneFactory {
public:
    // A new race scene of the level; null (with a log line) outside 1-75,
    // and the caller goes back to the main menu.
    static engine::Scene* sceneForLevel(int level);
};
