/*
 * Tracks a finger's start, previous and current locations; all three begin equal.
 */
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, const Point& location)
    : id_(id), location_(location), previousLocation_(location), startLocation_(location)
{
}

void Touch::moveTo(const Point& location)
{
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace engine
