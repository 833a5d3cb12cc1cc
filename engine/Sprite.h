#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "engine/TexturedVertex.h"

namespace engine {

class SpriteFrame;

// A textured rectangle: a whole texture, a rectangle of one, or an atlas
// frame (with its trim offset and original size). Its content size is the
// frame's original size, known without GL. Colour and opacity tint it.
class Sprite : public Node {
public:
    // An empty sprite (no texture, size 0) that can be given a frame later.
    static Sprite* create();
    // A whole image file; a missing file gives an empty sprite and a log line.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the frame cache; a missing frame gives an empty sprite and a log line.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    ~Sprite() override;

    Sprite* asSprite() override { return this; }
    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Texture and region.
    Texture2D* getTexture() const { return texture_.get(); }
    virtual void setTexture(Texture2D* texture);
    // The region in the texture's pixels (y down); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Shows a frame (its texture too). Null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // Shows the named frame of the frame cache; false when it is missing.
    bool setDisplayFrameWithName(const std::string& frameName);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A frame of what is shown now.
    SpriteFrame* displayFrame() const;

    // Looks.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendAdditive(bool additive);

    // The quad in the sprite's own coordinates.
    const TexturedQuad& getQuad() const { return quad_; }
    void draw(Renderer& renderer) override;

protected:
    Sprite() = default;

private:
    void updateQuadPositions();
    void updateQuadTexCoords();
    void updateQuadColor();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Point offsetPosition_;
    Point unflippedOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_;
    TexturedQuad quad_;
};

}  // namespace engine
