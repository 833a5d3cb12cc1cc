#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// Base of the timed actions: step() turns elapsed time into a progress t in
// 0..1 passed to update(t). The first step counts no time, so a large first
// delta never jumps ahead; a zero duration completes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    // Frame deltas are floats, and sixty steps of 1/60 s sum to just under a
    // second: time within a rounding tolerance of a mark counts as reaching it.
    static bool hasReached(float elapsed, float mark);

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
