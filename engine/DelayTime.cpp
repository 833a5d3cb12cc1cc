/*
 * An interval action that adds no update of its own, so just its duration matters.
 */
#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    DelayTime* delay = new DelayTime();
    return autoreleased(delay, delay->initWithDuration(duration));
}

}  // namespace engine
