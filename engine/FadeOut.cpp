#include "engine/FadeOut.h"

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
    target_->setOpacity(static_cast<uint8_t>(255 * (1 - t) + 0.5f));
}

}  // namespace engine
