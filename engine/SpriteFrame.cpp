/*
 * Builds sprite frames; the short form goes through the full one as an unrotated frame with a zero
 * offset and the rectangle's own size as original size, which stands for an untrimmed picture.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    return create(texture, rect, false, Point(0, 0), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return autoreleased(frame, true);
}

SpriteFrame::~SpriteFrame() = default;

}  // namespace engine
