/*
 * Sets both target pointers on start; stop() keeps originalTarget_, which
 * ActionManager::removeAction() looks up.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

}  // namespace engine
