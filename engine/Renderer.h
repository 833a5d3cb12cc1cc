#pragma once

#include <vector>

#include "engine/TexturedVertex.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Texture2D;

// Draws the scene graph. Keeps a stack of node-to-world transforms that the
// nodes push and pop while they are visited; backends override the hooks.
class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    // Multiplies transform onto the current one (transform applies first).
    void pushTransform(const AffineTransform& transform)
    {
        AffineTransform& top = nextSlot();
        top = transform.concat((&top)[-1]);
    }
    // Pushes a transform that replaces the current one.
    void pushAbsoluteTransform(const AffineTransform& transform) { nextSlot() = transform; }
    void popTransform()
    {
        if (top_ != stack_.data()) {
            --top_;
        } else {
            reportUnderflow();
        }
    }
    const AffineTransform& currentTransform() const { return *top_; }
    size_t transformDepth() const { return static_cast<size_t>(top_ - stack_.data()); }

    // Frame hooks; designSize is the design resolution being drawn.
    virtual void beginFrame(const Size& designSize) {}
    virtual void endFrame() {}
    // A filled rectangle in the current node's coordinates.
    virtual void drawSolidRect(const Rect& rect, const Color4B& color) {}
    // Quads in the current node's coordinates, one draw call (a null texture
    // draws the vertex colours alone).
    virtual void drawQuads(Texture2D* texture, const TexturedQuad* quads, size_t count, const BlendFunc& blend) {}
    // Triangles (a list, or a strip) in the current node's coordinates.
    virtual void drawTriangles(Texture2D* texture, const TexturedVertex* vertices, size_t count, bool strip,
                               const BlendFunc& blend) {}
    // Clips drawing to a rectangle in design coordinates until disableScissor().
    virtual void enableScissor(const Rect& designRect) {}
    virtual void disableScissor() {}
    // Draw calls issued since the current frame began.
    virtual unsigned getDrawCount() const { return 0; }

    // Drawing state, set through the director: the 2D projection over the
    // design size, the depth test, and primitive drawing set up again on a
    // re-created drawing context.
    virtual void setProjection2D(const Size& designSize) {}
    virtual void setDepthTest(bool on) {}
    virtual void initPrimitiveDrawing() {}

private:
    // The slot above the current transform, which becomes the current one.
    AffineTransform& nextSlot()
    {
        if (top_ + 1 == stack_.data() + stack_.size()) {
            grow();
        }
        return *++top_;
    }
    void grow();
    void reportUnderflow();

    // The stack runs from the identity at the bottom up to top_; the slots
    // above are kept from deeper visits, so pushes seldom allocate.
    std::vector<AffineTransform> stack_;
    AffineTransform* top_;
};

}  // namespace engine
