#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "engine/TexturedVertex.h"

namespace engine {

class Sprite;

// Draws all its sprite descendants in one draw call. Every sprite added must
// use the batch's texture (the atlas sheet); others are refused with a log
// line. The capacity grows as sprites are added.
class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);

    ~SpriteBatchNode() override;
    virtual bool initWithTexture(Texture2D* texture, unsigned capacity);

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

    Texture2D* getTexture() const { return texture_.get(); }
    unsigned getCapacity() const { return capacity_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

    void visit(Renderer& renderer) override;
    // The quads of the visible sprites below, in the batch's coordinates, in drawing order.
    const std::vector<TexturedQuad>& collectQuads();

private:
    SpriteBatchNode() = default;
    bool accepts(Node* child) const;
    void collectFrom(Node* node, const AffineTransform& parentToBatch, const AffineTransform& grandparentToBatch);
    void appendQuad(const Sprite& sprite, const AffineTransform& toBatch);

    RefPtr<Texture2D> texture_;
    unsigned capacity_ = kDefaultCapacity;
    BlendFunc blendFunc_;
    std::vector<TexturedQuad> quads_;
};

}  // namespace engine
