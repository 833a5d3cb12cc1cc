#include "engine/RepeatForever.h"

#include "engine/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    RepeatForever* repeat = new RepeatForever();
    bool ok = action != nullptr;
    if (ok) {
        repeat->inner_ = action;
    } else {
        log("RepeatForever::create: no action given");
    }
    return autoreleased(repeat, ok);
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    ActionInterval* inner = inner_.get();
    inner->step(dt);
    if (inner->isDone()) {
        startNextRound();
    }
}

void RepeatForever::startNextRound()
{
    float overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (inner_->getDuration() <= 0) {
        return;  // an instant body runs again next frame
    }
    // Start the next round now and carry the overshoot into it, unless that
    // would complete the round a second time in this frame.
    inner_->step(0);
    if (overshoot > 0 && overshoot < inner_->getDuration()) {
        inner_->step(overshoot);
    }
}

}  // namespace engine
