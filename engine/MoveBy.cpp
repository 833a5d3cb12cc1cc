/*
 * Shifts a node by a fixed offset from where it stood when the action started.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta)
{
    MoveBy* action = new MoveBy();
    action->delta_ = delta;
    return autoreleased(action, action->initWithDuration(duration));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t)
{
    // Working from the start position rather than the previous step keeps rounding errors from
    // adding up.
    target_->setPosition(start_ + delta_ * t);
}

}  // namespace engine
