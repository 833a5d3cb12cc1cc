/*
 * Turns finger movement into vertical movement of the panel. A touch's start stores its height in
 * lastTouchY_, and each move shifts the panel by the difference from that value, clamps the result
 * and stores the new height. Only the first touch of a batch counts.
 */
#include "Classes/menus/DragLayer.h"

#include "engine/Director.h"
#include "engine/Touch.h"

DragLayer* DragLayer::create(const engine::Color4B& color, float width, float height) {
    DragLayer* layer = new DragLayer();
    return engine::autoreleased(layer, layer->initWithColor(color, width, height));
}

DragLayer* DragLayer::layerWithColor(const engine::Color4B& color, float width, float height) {
    DragLayer* layer = create(color, width, height);
    if (layer) {
        layer->setTouchEnabled(true);
    }
    return layer;
}

// A node's visible flag says nothing about its parents, so the whole chain is walked.
bool DragLayer::isShownWithAncestors() const {
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void DragLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    lastTouchY_ = touches.front()->getLocation().y;
}

void DragLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    const float touchY = touches.front()->getLocation().y;
    if (!isShownWithAncestors()) {
        // Still followed while hidden, so a panel shown in mid-drag does not jump.
        lastTouchY_ = touchY;
        return;
    }
    const float y = clampedY(getPositionY() + (touchY - lastTouchY_));
    setPosition(engine::Point(getPositionX(), y));
    lastTouchY_ = touchY;
}

// The lower bound is tested first, so a panel shorter than the window (whose
// lower bound is above 0) always ends at that bound or at 0.
float DragLayer::clampedY(float y) const {
    // A 500 point panel in a 320 point window gives -180: y = -200 becomes -180 and y = 10 becomes
    // 0.
    const float lowest = engine::Director::shared()->getWinSize().height - getContentSize().height;
    if (y < lowest) {
        return lowest;
    }
    if (y > 0) {
        return 0;
    }
    return y;
}
