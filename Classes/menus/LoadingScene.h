#pragma once

#include <string>

#include "Classes/app/GameProperty.h"
#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The screen between the lobby (or the level selection) and a race: shows
// "Loading...", frees the engine's unused cached data and, a quarter of a
// second later, fades to the level's race scene and starts the world's
// music. A level without a race scene (outside 1-75) fades back to the main
// menu instead.
class LoadingScene : public engine::Layer {
public:
    static constexpr float kLoadDelay = 0.25f;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr int kLabelDepth = 100;
    static constexpr int kLoadActionTag = 0x10ad;

    static engine::Scene* scene(int level);
    virtual bool initWithLevel(int level);
    // Makes the race scene and fades to it (runs once per screen).
    virtual void loadingCallback();
    // The same delayed load as the set-up.
    virtual void adFinished();

    // The world music of a level band.
    static const char* worldMusicForLevel(int level);
    int getLevel() const { return level_; }

    VORN_PROPERTY(std::string, LevelString)

protected:
    LoadingScene() = default;

private:
    void scheduleLoad();
    static void purgeUnusedCaches();
    static void startWorldMusic(int level);

    int level_ = 0;
    bool loaded_ = false;
};
