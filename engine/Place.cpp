/*
 * Moves the target node to a position stored at creation, in one execute() call.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(const Point& position)
{
    Place* action = new Place();
    action->position_ = position;
    return autoreleased(action, true);
}

void Place::execute()
{
    target_->setPosition(position_);
}

}  // namespace engine
