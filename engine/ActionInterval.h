#pragma once

#include <algorithm>

#include "engine/FiniteTimeAction.h"

namespace engine {

// Base of the timed actions: step() turns elapsed time into a progress t in
// 0..1 passed to update(t). The first step counts no time, so a large first
// delta never jumps ahead; a zero duration completes on the first step.
// Subclasses shape the progress through update() alone, so the clock is final
// and calls through an ActionInterval pointer need no virtual dispatch.
class ActionInterval : public FiniteTimeAction {
public:
    // Frame deltas are floats, and sixty steps of 1/60 s sum to just under a
    // second: time within a rounding tolerance of a mark counts as reaching it.
    static bool hasReached(float elapsed, float mark)
    {
        return elapsed >= mark - kRoundingTolerance * std::max(1.0f, mark);
    }

    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) final
    {
        if (firstTick_) {
            firstTick_ = false;
            elapsed_ = 0;
        } else {
            elapsed_ += dt;
        }
        float duration = getDuration();
        float t = duration > 0 && !hasReached(elapsed_, duration) ? elapsed_ / duration : 1.0f;
        update(std::max(0.0f, t));
    }
    bool isDone() const final { return !firstTick_ && hasReached(elapsed_, getDuration()); }

    float getElapsed() const { return elapsed_; }

private:
    // A tenth of a millisecond per second of the mark: far more than the
    // rounding of a long run of frame deltas, far less than one frame.
    static constexpr float kRoundingTolerance = 1e-4f;

    float elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace engine
