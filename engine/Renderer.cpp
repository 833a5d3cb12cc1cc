#include "engine/Renderer.h"

#include "engine/Log.h"

namespace engine {

Renderer::Renderer() : stack_(1, AffineTransform::identity()) {}

Renderer::~Renderer() = default;

void Renderer::pushTransform(const AffineTransform& transform)
{
    stack_.push_back(transform.concat(stack_.back()));
}

void Renderer::pushAbsoluteTransform(const AffineTransform& transform)
{
    stack_.push_back(transform);
}

void Renderer::popTransform()
{
    if (stack_.size() <= 1) {
        log("Renderer: transform stack underflow");
        return;
    }
    stack_.pop_back();
}

}  // namespace engine
