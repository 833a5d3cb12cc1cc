/*
 * Clears the finished flag on start, so an ended action can run again.
 */
#include "engine/EndlessAction.h"

namespace engine {

void EndlessAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    finished_ = false;
}

}  // namespace engine
