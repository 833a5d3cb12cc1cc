#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace engine {

// A rectangle of a texture with the trim data of an atlas entry: the rect in
// the sheet's pixels (y down, as stored; for a rotated frame the stored
// region is rect.height wide and rect.width high), the offset of the trimmed
// centre from the original's centre (y up) and the original size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);

    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
