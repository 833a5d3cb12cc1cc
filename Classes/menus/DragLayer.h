#pragma once

#include <vector>

#include "engine/LayerColor.h"

// A coloured panel the finger drags up and down (the chat lists). It moves
// only along y, between showing its top edge at the window's top
// (y = window height - height) and its bottom edge at the window's bottom
// (y = 0). It takes all touches at the layer's default priority, so touches
// that menus claim do not drag it; a hidden panel does not move.
class DragLayer : public engine::LayerColor {
public:
    static DragLayer* create(const engine::Color4B& color, float width, float height);
    // create() with touches enabled.
    static DragLayer* layerWithColor(const engine::Color4B& color, float width, float height);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

protected:
    DragLayer() = default;

private:
    bool isShownWithAncestors() const;
    float clampedY(float y) const;

    float lastTouchY_ = 0;
};
