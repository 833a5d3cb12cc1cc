#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Rotates the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

}  // namespace engine
