#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Rotates the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle_ = 0;
    float start_ = 0;
};

}  // namespace engine
