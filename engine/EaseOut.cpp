/*
 * Forwards start and stop to a wrapped action and feeds it progress that runs ahead of time for
 * rates above 1.
 */
#include "engine/EaseOut.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    EaseOut* ease = new EaseOut();
    // Rate 0 is refused because update() divides by it.
    bool ok = action != nullptr && rate != 0;
    if (ok) {
        ease->inner_ = action;
        ease->rate_ = rate;
        ease->initWithDuration(action->getDuration());
    } else {
        log("EaseOut::create: needs an action and a rate other than 0");
    }
    return autoreleased(ease, ok);
}

void EaseOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseOut::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void EaseOut::update(float t)
{
    // With rate 2, t = 0.25 gives 0.5, half the way after a quarter of the time.
    inner_->update(std::pow(t, 1.0f / rate_));
}

}  // namespace engine
