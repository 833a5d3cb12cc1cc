#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

class SoundMenuItem;

// The congratulations screen for completing every world, over a wall of
// fire; its back button pops it.
class FinalScene : public engine::Layer {
public:
    static constexpr float kPushFade = 2.0f;

    static engine::Scene* scene();
    static FinalScene* node();
    bool init() override;

    SoundMenuItem* getBackButton() const { return backButton_; }

protected:
    FinalScene() = default;

private:
    SoundMenuItem* backButton_ = nullptr;
};
