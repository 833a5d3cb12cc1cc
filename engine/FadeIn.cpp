#include "engine/FadeIn.h"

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
    target_->setOpacity(static_cast<uint8_t>(255 * t + 0.5f));
}

}  // namespace engine
