/*
 * Sets opacity from the remaining progress, so the node jumps to near opaque first.
 */
#include "engine/FadeOut.h"

#include <algorithm>
#include <cstdint>

#include "engine/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration)
{
    FadeOut* action = new FadeOut();
    return autoreleased(action, action->initWithDuration(duration));
}

void FadeOut::update(float t)
{
    // The cast truncates after adding 0.5: t = 0.25 gives 191.25, stored as 191.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(255 * (1 - t), 0.0f, 255.0f) + 0.5f));
}

}  // namespace engine
