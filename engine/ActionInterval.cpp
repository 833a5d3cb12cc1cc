#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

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
    float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    update(std::max(0.0f, t));
}

bool ActionInterval::isDone() const
{
    return !firstTick_ && elapsed_ >= getDuration();
}

}  // namespace engine
