/*
 * Draws a solid rectangle over the layer's content size in its node colour and opacity. The create
 * and init variants all end in the three-argument initWithColor(), which splits the colour into
 * RGB and opacity; draw() joins them again.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create()
{
    LayerColor* layer = new LayerColor();
    return autoreleased(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = new LayerColor();
    return autoreleased(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    return autoreleased(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init()
{
    // Starts fully transparent, so draw() skips the layer until its opacity is raised.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size size = Director::shared()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init(), which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer)
{
    if (getOpacity() == 0) {
        return;
    }
    renderer.drawSolidRect(Rect(Point(), getContentSize()), getColor4B());
}

}  // namespace engine
