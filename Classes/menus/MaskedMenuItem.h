#pragma once

#include <string>

#include "Classes/menus/SoundMenuItem.h"

// A button drawn through a clipping rectangle (the rectangle given at
// creation, in points, kept in pixels). A rectangle of zero width and height
// draws the item unclipped. It plays the tap sound and neither bounces nor grows.
class MaskedMenuItem : public SoundMenuItem {
public:
    static MaskedMenuItem* itemFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                                         Callback callback, const engine::Rect& clip);

    virtual bool initFromNormalSpriteFrameName(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, Callback callback,
                                               const engine::Rect& clip);
    using SoundMenuItem::initFromNormalSpriteFrameName;

    void visit(engine::Renderer& renderer) override;

    // The clipping rectangle in pixels.
    engine::Rect getClipRect() const { return engine::Rect(clipX_, clipY_, clipWidth_, clipHeight_); }

protected:
    MaskedMenuItem() = default;

private:
    bool isClipped() const { return clipWidth_ != 0 || clipHeight_ != 0; }

    float clipX_ = 0;
    float clipY_ = 0;
    float clipWidth_ = 0;
    float clipHeight_ = 0;
};
