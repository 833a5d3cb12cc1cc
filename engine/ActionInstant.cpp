/*
 * Turns any step or update into a single execute() call, guarded by a flag that startWithTarget()
 * clears.
 */
#include "engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    executed_ = false;
}

void ActionInstant::step(float dt)
{
    update(1);
}

void ActionInstant::update(float t)
{
    if (executed_) {
        return;
    }
    executed_ = true;
    execute();
}

}  // namespace engine
