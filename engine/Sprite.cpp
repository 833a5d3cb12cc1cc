/*
 * Turns a texture region into one ready-made quad and hands it to the renderer. The factory
 * functions resolve a file, texture or frame and pass through initWithTexture, which accepts a
 * null texture for an empty sprite. Setters store their value and then refresh the part of the
 * quad that depends on it: positions, texture coordinates or colours. draw therefore computes
 * nothing and submits the stored quad, so a new setter that changes what is shown must call the
 * matching update method.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::shared()->addImage(file);
    if (!texture) {
        engine::log("Sprite: image %s not found, the sprite stays empty", file.c_str());
        return create();
    }
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::shared()->addImage(file);
    if (!texture) {
        engine::log("Sprite: image %s not found, the sprite stays empty", file.c_str());
        return create();
    }
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Rect rect;
    if (texture) {
        rect.size = texture->getContentSize();
    }
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::shared()->spriteFrameByName(frameName);
    if (!frame) {
        engine::log("Sprite: frame %s missing, the sprite stays empty", frameName.c_str());
        return create();
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() = default;

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    blendFunc_ = BlendFunc::alphaBlended();
    flipX_ = false;
    flipY_ = false;
    // Texture and flip flags are set before the rectangle, since setTextureRect computes the quad
    // from them.
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    updateQuadColor();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return initWithTexture(nullptr, Rect());
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    // initWithTexture has taken the trimmed size as content size; this brings in the frame's
    // offset and original size.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    texture_ = texture;
    // The rectangle is kept in pixels, so on a texture of another size the same region covers a
    // different share and its coordinates change.
    updateQuadTexCoords();
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    rectRotated_ = rotated;
    rect_ = rect;
    // Has to precede updateQuadPositions, which reads the content size to centre the trimmed
    // rectangle.
    setContentSize(untrimmedSize);
    updateQuadTexCoords();
    updateQuadPositions();
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        return;
    }
    // Offset and texture go first because setTextureRect rebuilds the positions from the one and
    // the texture coordinates from the other.
    unflippedOffset_ = frame->getOffset();
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::setDisplayFrameWithName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::shared()->spriteFrameByName(frameName);
    if (!frame) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // The original size isn't compared, so frames differing in nothing else count as the same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == unflippedOffset_;
}

SpriteFrame* Sprite::displayFrame() const
{
    // Builds a new frame on each call. It carries the unflipped offset, so the flips aren't part
    // of it.
    return SpriteFrame::create(texture_.get(), rect_, rectRotated_, unflippedOffset_, getContentSize());
}

void Sprite::updateQuadPositions()
{
    const Size& size = getContentSize();
    // The trimmed rectangle sits at the frame offset from the original's centre.
    Point offset = unflippedOffset_;
    if (flipX_) {
        offset.x = -offset.x;
    }
    if (flipY_) {
        offset.y = -offset.y;
    }
    // An original of 100 x 80 trimmed to 60 x 40 with offset (5, -10) gives left 5 + 20 = 25 and
    // bottom -10 + 20 = 10, so the quad spans x 25 to 85 and y 10 to 50. Flipped in x, left is -5
    // + 20 = 15 and the span 15 to 75, the mirror image within the 100.
    offsetPosition_ = Point(offset.x + (size.width - rect_.size.width) / 2,
                            offset.y + (size.height - rect_.size.height) / 2);
    float left = offsetPosition_.x;
    float bottom = offsetPosition_.y;
    float right = left + rect_.size.width;
    float top = bottom + rect_.size.height;
    quad_.bottomLeft.x = left;
    quad_.bottomLeft.y = bottom;
    quad_.bottomRight.x = right;
    quad_.bottomRight.y = bottom;
    quad_.topLeft.x = left;
    quad_.topLeft.y = top;
    quad_.topRight.x = right;
    quad_.topRight.y = top;
}

void Sprite::updateQuadTexCoords()
{
    // Without a usable texture size the previous coordinates stay and no division by zero can
    // happen.
    if (!texture_ || texture_->getPixelsWide() <= 0 || texture_->getPixelsHigh() <= 0) {
        return;
    }
    const float width = static_cast<float>(texture_->getPixelsWide());
    const float height = static_cast<float>(texture_->getPixelsHigh());
    // A rotated frame occupies rect.height x rect.width pixels of the sheet.
    float storedWidth = rectRotated_ ? rect_.size.height : rect_.size.width;
    float storedHeight = rectRotated_ ? rect_.size.width : rect_.size.height;
    // Pixels become fractions of the texture. On a 200 x 100 texture, a 60 x 40 rectangle at (20,
    // 10) gives u 0.1 to 0.4 and v 0.1 to 0.5; rotated, it covers 40 x 60 pixels and gives u 0.1
    // to 0.3 and v 0.1 to 0.7.
    float left = rect_.origin.x / width;
    float right = (rect_.origin.x + storedWidth) / width;
    float top = rect_.origin.y / height;
    float bottom = (rect_.origin.y + storedHeight) / height;
    TexturedVertex* bl = &quad_.bottomLeft;
    TexturedVertex* br = &quad_.bottomRight;
    TexturedVertex* tl = &quad_.topLeft;
    TexturedVertex* tr = &quad_.topRight;
    // A flip swaps which corner receives which coordinates, while the corners' positions are left
    // alone. The swap works on the upright picture, so both assignments below serve flipped
    // sprites unchanged.
    if (flipX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flipY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    if (rectRotated_) {
        // Stored turned 90 degrees clockwise: the original's top-left is the
        // stored top-right.
        bl->u = left, bl->v = top;
        br->u = left, br->v = bottom;
        tl->u = right, tl->v = top;
        tr->u = right, tr->v = bottom;
    } else {
        bl->u = left, bl->v = bottom;
        br->u = right, br->v = bottom;
        tl->u = left, tl->v = top;
        tr->u = right, tr->v = top;
    }
}

void Sprite::updateQuadColor()
{
    Color4B color(getColor(), getOpacity());
    quad_.bottomLeft.color = quad_.bottomRight.color = quad_.topLeft.color = quad_.topRight.color = color;
}

void Sprite::setColor(const Color3B& color)
{
    // Node stores the colour first, because updateQuadColor reads it back through getColor.
    Node::setColor(color);
    updateQuadColor();
}

void Sprite::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    updateQuadColor();
}

void Sprite::setFlipX(bool flip)
{
    if (flip != flipX_) {
        flipX_ = flip;
        // Passing the content size keeps a trimmed frame's original size; the one-argument
        // overload would shrink it to the rectangle. The positions are rebuilt as well, since a
        // flip mirrors the offset.
        setTextureRect(rect_, rectRotated_, getContentSize());
    }
}

void Sprite::setFlipY(bool flip)
{
    if (flip != flipY_) {
        flipY_ = flip;
        setTextureRect(rect_, rectRotated_, getContentSize());
    }
}

void Sprite::setBlendAdditive(bool additive)
{
    // Switching additive off selects plain alpha blending, not a function given to setBlendFunc
    // earlier.
    blendFunc_ = additive ? BlendFunc::additive() : BlendFunc::alphaBlended();
}

void Sprite::draw(Renderer& renderer)
{
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || getOpacity() == 0) {
        return;
    }
    renderer.drawQuads(texture_.get(), &quad_, 1, blendFunc_);
}

}  // namespace engine
