/*
 * Turns a node through a fixed angle over time: the rotation at the start is captured once, and
 * each update sets start plus angle times t, so frame errors do not add up.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees)
{
    RotateBy* action = new RotateBy();
    action->angle_ = degrees;
    return autoreleased(action, action->initWithDuration(duration));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    target_->setRotation(start_ + angle_ * t);
}

}  // namespace engine
