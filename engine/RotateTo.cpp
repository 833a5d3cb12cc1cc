/*
 * Interpolates a node's rotation from where it stands to a fixed end angle; the turn is worked out
 * at the start, and updates just scale it by t.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    RotateTo* action = new RotateTo();
    action->end_ = degrees;
    return autoreleased(action, action->initWithDuration(duration));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_ - start_, 360.0f);
    // The remainder lies between -360 and 360; one full turn brings it within half a turn. From
    // 350 to 10 it is -340, which becomes 20.
    if (diff_ > 180) {
        diff_ -= 360;
    } else if (diff_ < -180) {
        diff_ += 360;
    }
}

void RotateTo::update(float t)
{
    target_->setRotation(start_ + diff_ * t);
}

}  // namespace engine
