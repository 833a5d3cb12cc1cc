/*
 * Size, colour and opacity all live in inherited node state, so the resizing helpers go through
 * setContentSize and the full colour is put together from the node's colour and opacity when asked
 * for.
 */
#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour and opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    // Reads the current height back, because setContentSize replaces both dimensions at once.
    void setWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void setHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
    Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }

    void draw(Renderer& renderer) override;
};

}  // namespace engine
