/*
 * Resets the clock at initialisation and again on each start, so a reused action begins from zero.
 */
#include "engine/ActionInterval.h"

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

}  // namespace engine
