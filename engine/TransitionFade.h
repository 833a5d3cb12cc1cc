#pragma once

#include "engine/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades the outgoing scene to a colour over the first half of the duration,
// then from the colour to the incoming scene over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::black());
    bool initWithDuration(float duration, Scene* incoming, const Color3B& color);

    void visit(Renderer& renderer) override;
    // Opacity of the colour veil now (0-255).
    uint8_t getVeilOpacity() const;

protected:
    void progressed(float t) override;

private:
    RefPtr<LayerColor> veil_;
    bool showingIncoming_ = false;
};

}  // namespace engine
