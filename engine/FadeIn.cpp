/*
 * Sets opacity from progress alone, whatever value the node had before.
 */
#include "engine/FadeIn.h"

#include <algorithm>
#include <cstdint>

#include "engine/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration)
{
    FadeIn* action = new FadeIn();
    return autoreleased(action, action->initWithDuration(duration));
}

void FadeIn::update(float t)
{
    // Adding 0.5 rounds to nearest: t = 0.5 gives 127.5, stored as 128.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(255 * t, 0.0f, 255.0f) + 0.5f));
}

}  // namespace engine
