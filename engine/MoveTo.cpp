/*
 * Moves a node to a fixed position from wherever it stands when the action starts.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& position)
{
    MoveTo* action = new MoveTo();
    action->end_ = position;
    return autoreleased(action, action->initWithDuration(duration));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    // Going from x = 100 to 300, t = 0.25 gives 100 + 200 * 0.25 = 150.
    target_->setPosition(start_ + (end_ - start_) * t);
}

}  // namespace engine
