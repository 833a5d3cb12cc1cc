/*
 * Toggles a node's visibility from the progress value, saving the starting visibility so that both
 * completion and an early stop put it back.
 */
#include "engine/Blink.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned blinks)
{
    Blink* action = new Blink();
    // Zero blinks becomes one, which keeps the division in update() defined.
    action->blinks_ = blinks > 0 ? blinks : 1;
    return autoreleased(action, action->initWithDuration(duration));
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.0f / blinks_;
    float within = std::fmod(t, slice);
    // With 2 blinks a slice is 0.5: t = 0.6 lies 0.1 into it, hidden; t = 0.8 lies 0.3 into it,
    // shown.
    target_->setVisible(within > slice / 2);
}

void Blink::stop()
{
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

}  // namespace engine
