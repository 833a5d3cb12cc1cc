/*
 * Moves a node's x and y scale in a straight line from the values found at the start to the end
 * values; the uniform create passes one scale for both axes.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    ScaleTo* action = new ScaleTo();
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action, action->initWithDuration(duration));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    // From 1 to 3, t = 0.25 gives 1.5.
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
