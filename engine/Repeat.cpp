/*
 * Spreads the progress of one long interval over several rounds of an inner action, starting and
 * stopping it at each round's boundary. completed_ counts the finished rounds.
 */
#include "engine/Repeat.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    Repeat* repeat = new Repeat();
    bool ok = action != nullptr;
    if (ok) {
        repeat->inner_ = action;
        repeat->times_ = times;
        repeat->initWithDuration(action->getDuration() * times);
    } else {
        log("Repeat::create: no action given");
    }
    return autoreleased(repeat, ok);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop()
{
    // Once the last round is done, update() has already stopped the inner action.
    if (completed_ < times_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (times_ == 0) {
        return;
    }
    // With times_ 3 and t 0.5 this is 1.5: one whole round, and the second halfway through.
    float progress = t * times_;
    unsigned whole = t >= 1 ? times_ : std::min(times_, static_cast<unsigned>(progress));
    float round = inner_->getDuration();
    if (whole < times_ && hasReached(progress * round, (whole + 1) * round)) {
        ++whole;
    }
    // Finish every round this update passed over, then advance the current one.
    while (completed_ < whole) {
        inner_->update(1);
        inner_->stop();
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
    if (completed_ < times_) {
        // A round counted early through hasReached() leaves progress slightly below completed_, so
        // the difference is kept from going negative.
        inner_->update(std::max(0.0f, progress - completed_));
    }
}

}  // namespace engine
