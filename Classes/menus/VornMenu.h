#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The main menu.
class VornMenu : public engine::Layer {
public:
    static engine::Scene* scene();
    static VornMenu* node();
};
