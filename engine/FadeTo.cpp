/*
 * Moves opacity in a straight line from the value found at start to the one given at creation.
 */
#include "engine/FadeTo.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    FadeTo* action = new FadeTo();
    action->end_ = opacity;
    return autoreleased(action, action->initWithDuration(duration));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Going from 200 to 100, t = 0.25 gives 175; the clamp below keeps progress outside 0 to 1
    // from wrapping the byte.
    float opacity = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f) + 0.5f));
}

}  // namespace engine
