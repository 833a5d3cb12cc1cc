/*
 * Creates the transform stack with one identity slot and doubles it when full.
 */
#include "engine/Renderer.h"

#include "engine/Log.h"

namespace engine {

Renderer::Renderer() : stack_(1, AffineTransform::identity()), top_(stack_.data()) {}

Renderer::~Renderer() = default;

void Renderer::grow()
{
    // Taken first, because resize() may move the storage and leave top_ dangling.
    size_t depth = transformDepth();
    stack_.resize(stack_.size() * 2);
    top_ = stack_.data() + depth;
}

void Renderer::reportUnderflow()
{
    log("Renderer: transform stack underflow");
}

}  // namespace engine
