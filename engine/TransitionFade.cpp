/*
 * Shows one scene at a time with a coloured layer drawn over it. The base class's update calls
 * progressed, which picks the scene and sets the layer's opacity, and visit draws from that state.
 * initWithDuration must have succeeded before either runs, because it creates veil_.
 */
#include "engine/TransitionFade.h"

#include <algorithm>

#include "engine/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color)
{
    TransitionFade* transition = new TransitionFade();
    return autoreleased(transition, transition->initWithDuration(duration, incoming, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, incoming)) {
        return false;
    }
    veil_ = LayerColor::create(Color4B(color, 0));
    return veil_.get() != nullptr;
}

void TransitionFade::progressed(float t)
{
    // Up to full colour over the first half, back to clear over the second.
    showingIncoming_ = t >= 0.5f;
    // At t = 0.25 strength is 0.5 and the opacity 128; at t = 0.5 it peaks at 255, just as the
    // scenes swap beneath it.
    float strength = t < 0.5f ? t * 2 : (1 - t) * 2;
    veil_->setOpacity(static_cast<uint8_t>(std::clamp(strength, 0.0f, 1.0f) * 255 + 0.5f));
}

uint8_t TransitionFade::getVeilOpacity() const
{
    return veil_->getOpacity();
}

void TransitionFade::visit(Renderer& renderer)
{
    Scene* shown = showingIncoming_ ? getInScene() : getOutScene();
    if (shown) {
        shown->visit(renderer);
    }
    // Drawn last so that it covers the scene.
    veil_->visit(renderer);
}

}  // namespace engine
