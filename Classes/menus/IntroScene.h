#pragma once

#include <string>

#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The intro screen, the first scene of every launch: starts the title
// music, shows the splash picture that suits the device and, one second
// after it has appeared, fades through black to the main menu.
class IntroScene : public engine::Layer {
public:
    static constexpr float kShowTime = 1;
    static constexpr float kFadeDuration = 1;
    static constexpr int kWaitActionTag = 0x1a7;

    static engine::Scene* scene();
    static IntroScene* node();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Fades to the main menu.
    virtual void wait1second();

    // The splash picture for the running application's UI scale and the
    // engine's content scale factor.
    static std::string splashFileName();
    // Tablets: the landscape picture scaled to cover the window; 1 otherwise.
    static float splashScale();
    engine::Sprite* getSplash() const { return splash_; }

protected:
    IntroScene() = default;

private:
    void addSplash();

    engine::Sprite* splash_ = nullptr;
    bool leaving_ = false;
};
