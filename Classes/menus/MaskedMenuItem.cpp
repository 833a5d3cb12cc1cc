/*
 * Draws a button through a scissor rectangle. Set-up takes the rectangle in points and stores it
 * in pixels, and each visit cuts the stored values to whole pixels and turns them back into points
 * around the base class's drawing. Both conversions read the director's content scale at the time
 * they run.
 */
#include "Classes/menus/MaskedMenuItem.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace {

// The cast drops the fraction towards zero: 20.6 gives 20 and -0.5 gives 0.
float wholePixels(float value) {
    return static_cast<float>(static_cast<int>(value));
}

// A scale of zero or less becomes 1, because visit divides by it.
float contentScale() {
    const float scale = engine::Director::shared()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

}  // namespace

MaskedMenuItem* MaskedMenuItem::itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                              Callback callback, const engine::Rect& clip) {
    MaskedMenuItem* item = new MaskedMenuItem();
    return engine::autoreleased(
        item, item->initFromNormalSpriteFrameName(normal, selected, std::string(), std::move(callback), clip));
}

bool MaskedMenuItem::initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                   const std::string& disabled, Callback callback,
                                                   const engine::Rect& clip) {
    if (!SoundMenuItem::initFromNormalSpriteFrameName(normal, selected, disabled, std::move(callback))) {
        return false;
    }
    setBounceWhenSelected(false);
    const float scale = contentScale();
    clipX_ = clip.origin.x * scale;
    clipY_ = clip.origin.y * scale;
    clipWidth_ = clip.size.width * scale;
    clipHeight_ = clip.size.height * scale;
    return true;
}

void MaskedMenuItem::visit(engine::Renderer& renderer) {
    if (!isVisible() || !isClipped()) {
        SoundMenuItem::visit(renderer);
        return;
    }
    // The renderer clips in points; the rectangle is kept in whole pixels.
    const float scale = contentScale();
    // At scale 2 an x of 10.3 points is stored as 20.6 pixels, cut to 20 and passed on as 10
    // points.
    const engine::Rect points(wholePixels(clipX_) / scale, wholePixels(clipY_) / scale,
                              wholePixels(clipWidth_) / scale, wholePixels(clipHeight_) / scale);
    renderer.enableScissor(points);
    SoundMenuItem::visit(renderer);
    renderer.disableScissor();
}
