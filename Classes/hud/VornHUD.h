#pragma once

#include "engine/Layer.h"

namespace engine {
class Ref;
}

// The in-race overlay.
class VornHUD : public engine::Layer {
public:
    static VornHUD* node();

    // The pause button's action: opens the pause menu.
    virtual void buttonPause(engine::Ref* sender);
};
