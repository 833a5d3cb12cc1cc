/*
 * Draws a whole tree of sprites with a single drawQuads call on one shared texture. addChild
 * admits sprites that use this texture or have none yet. On visit the tree is walked in drawing
 * order, each visible sprite's quad is copied and its corners moved into the batch's space, and
 * the list goes to the renderer under the batch's own transform. The list is rebuilt on every
 * visit, so moved or recoloured sprites need no notification.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Children below z 0 first, then the node itself, then the rest.
template <class Visit>
void inDrawingOrder(Node* node, Visit visit)
{
    // Relies on the children being sorted by z: the first loop stops at the first child with z 0
    // or more, and a negative one after it would be drawn above the node.
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        visit(children[i], false);
    }
    visit(node, true);
    for (; i < children.size(); ++i) {
        visit(children[i], false);
    }
}

void transformVertex(TexturedVertex& vertex, const AffineTransform& transform)
{
    Point p = transform.apply(Point(vertex.x, vertex.y));
    vertex.x = p.x;
    vertex.y = p.y;
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity)
{
    Texture2D* texture = TextureCache::shared()->addImage(imageFile);
    if (!texture) {
        engine::log("SpriteBatchNode: image %s not found", imageFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    SpriteBatchNode* batch = new SpriteBatchNode();
    return autoreleased(batch, batch->initWithTexture(texture, capacity));
}

SpriteBatchNode::~SpriteBatchNode() = default;

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity)
{
    if (!texture || !Node::init()) {
        return false;
    }
    texture_ = texture;
    capacity_ = capacity > 0 ? capacity : kDefaultCapacity;
    blendFunc_ = BlendFunc::alphaBlended();
    return true;
}

bool SpriteBatchNode::accepts(Node* child) const
{
    Sprite* sprite = child ? child->asSprite() : nullptr;
    if (!sprite || (sprite->getTexture() && sprite->getTexture() != texture_.get())) {
        engine::log("SpriteBatchNode: only sprites of the batch's texture can be added");
        return false;
    }
    if (!sprite->getTexture()) {
        // More than a check: a sprite without a texture takes on the batch's here, before it is
        // added.
        sprite->setTexture(texture_.get());
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child)
{
    addChild(child, child ? child->getZOrder() : 0);
}

void SpriteBatchNode::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->getTag() : -1);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    // The shorter overloads forward here with the child's own z order and tag, so the check covers
    // them too.
    if (!child || !accepts(child)) {
        return;
    }
    Node::addChild(child, zOrder, tag);
    while (getChildrenCount() > capacity_) {
        // Grows by about a third: 29 becomes 116 / 3 + 1 = 39 in whole numbers. The + 1 is needed
        // for small values, as 1 * 4 / 3 is still 1 and the loop wouldn't end. Capacity sets how
        // much collectQuads reserves and doesn't limit the number of children.
        capacity_ = capacity_ * 4 / 3 + 1;
    }
}

void SpriteBatchNode::appendQuad(const Sprite& sprite, const AffineTransform& toBatch)
{
    if (sprite.getOpacity() == 0 || sprite.getTextureRect().size.width <= 0) {
        return;
    }
    // Works on a copy, since the sprite's quad must stay in its own coordinates for the next
    // visit.
    TexturedQuad quad = sprite.getQuad();
    transformVertex(quad.bottomLeft, toBatch);
    transformVertex(quad.bottomRight, toBatch);
    transformVertex(quad.topLeft, toBatch);
    transformVertex(quad.topRight, toBatch);
    quads_.push_back(quad);
}

// A node that ignores its parent's transform is placed in its grandparent's space,
// as Node::visit places it outside a batch.
void SpriteBatchNode::collectFrom(Node* node, const AffineTransform& parentToBatch,
                                  const AffineTransform& grandparentToBatch)
{
    // Returning here leaves out the children too. A sprite with opacity 0 differs: appendQuad
    // drops just its own quad and its children are still collected.
    if (!node->isVisible()) {
        return;
    }
    const AffineTransform& placedIn = node->isIgnoreParentTransform() ? grandparentToBatch : parentToBatch;
    AffineTransform toBatch = node->nodeToParentTransform().concat(placedIn);
    inDrawingOrder(node, [&](Node* current, bool self) {
        if (!self) {
            // For the child, this node's space is the parent's and the space this node was placed
            // in is the grandparent's. Nodes that aren't sprites add no quad but still pass their
            // transform down.
            collectFrom(current, toBatch, placedIn);
        } else if (Sprite* sprite = current->asSprite()) {
            appendQuad(*sprite, toBatch);
        }
    });
}

// Returns the member list itself, so its contents last until the next call. Direct children start
// from the identity because the batch's own transform is left to visit.
const std::vector<TexturedQuad>& SpriteBatchNode::collectQuads()
{
    quads_.clear();
    quads_.reserve(capacity_);
    for (Node* child : getChildren()) {
        collectFrom(child, AffineTransform::identity(), AffineTransform::identity());
    }
    return quads_;
}

void SpriteBatchNode::visit(Renderer& renderer)
{
    if (!isVisible()) {
        return;
    }
    // The quads are in the batch's space, so its transform is pushed for the draw and has to be
    // popped afterwards to leave the renderer's stack balanced.
    renderer.pushTransform(nodeToParentTransform());
    collectQuads();
    renderer.drawQuads(texture_.get(), quads_.data(), quads_.size(), blendFunc_);
    renderer.popTransform();
}

}  // namespace engine
