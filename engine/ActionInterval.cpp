#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {

// A tenth of a millisecond per second of the mark: far more than the rounding
// of a long run of frame deltas, far less than one frame.
constexpr float kRoundingTolerance = 1e-4f;

}  // namespace

bool ActionInterval::hasReached(float elapsed, float mark)
{
    return elapsed >= mark - kRoundingTolerance * std::max(1.0f, mark);
}

bool ActionInterval::initWithDuration(float duration)
{
    setDuration(duration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt)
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

bool ActionInterval::isDone() const
{
    return !firstTick_ && hasReached(elapsed_, getDuration());
}

}  // namespace engine
