#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The intro screen, the first scene of every launch.
class IntroScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static IntroScene* node();
};
