/*
 * Runs its children in parallel by turning the shared progress into seconds and those into each
 * child's own progress. Starting, stopping and updating go through the whole list in the order
 * given.
 */
#include "engine/Spawn.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    Spawn* spawn = new Spawn();
    return autoreleased(spawn, spawn->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            break;
        }
        actions_.emplace_back(action);
        duration = std::max(duration, action->getDuration());
    }
    if (actions_.empty()) {
        log("Spawn::create: no actions given");
        return false;
    }
    initWithDuration(duration);
    return true;
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (auto& action : actions_) {
        action->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    float duration = getDuration();
    for (auto& action : actions_) {
        float own = action->getDuration();
        // With children of 1 and 4 seconds, t = 0.5 means 2 seconds: the first gets 1, the second
        // 0.5. A finished child keeps receiving 1, and so does one of length 0, which avoids
        // dividing by zero.
        float localT = own > 0 && !hasReached(t * duration, own) ? t * duration / own : 1.0f;
        action->update(localT);
    }
}

}  // namespace engine
