/*
 * Wraps another interval action of the same duration, forwarding start and stop and reshaping the
 * progress it receives.
 */
#include "engine/EaseInOut.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    EaseInOut* ease = new EaseInOut();
    bool ok = action != nullptr;
    if (ok) {
        ease->inner_ = action;
        ease->rate_ = rate;
        ease->initWithDuration(action->getDuration());
    } else {
        log("EaseInOut::create: no action given");
    }
    return autoreleased(ease, ok);
}

void EaseInOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseInOut::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void EaseInOut::update(float t)
{
    float twice = t * 2;
    // The halves meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125, and t = 0.75 gives 1
    // - 0.125 = 0.875.
    float eased = twice < 1 ? 0.5f * std::pow(twice, rate_) : 1.0f - 0.5f * std::pow(2 - twice, rate_);
    inner_->update(eased);
}

}  // namespace engine
