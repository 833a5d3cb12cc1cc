#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;

// Draws the scene graph. Keeps a stack of node-to-world transforms that the
// nodes push and pop while they are visited; backends override the hooks.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();

    // Multiplies transform onto the current one (transform applies first).
    void pushTransform(const AffineTransform& transform);
    // Pushes a transform that replaces the current one.
    void pushAbsoluteTransform(const AffineTransform& transform);
    void popTransform();
    const AffineTransform& currentTransform() const { return stack_.back(); }
    size_t transformDepth() const { return stack_.size() - 1; }

    // Frame hooks; designSize is the design resolution being drawn.
    virtual void beginFrame(const Size& designSize) {}
    virtual void endFrame() {}
    // A filled rectangle in the current node's coordinates.
    virtual void drawSolidRect(const Rect& rect, const Color4B& color) {}

private:
    std::vector<AffineTransform> stack_;
};

}  // namespace engine
