#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// Base of the timed actions: step() turns elapsed time into a progress t in
// 0..1 passed to update(t). The first step counts no time, so a large first
// delta never jumps ahead; a zero duration completes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    float getElapsed() const { return elapsed_; }

private:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace engine
