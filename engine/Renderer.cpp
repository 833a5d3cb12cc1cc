#include "engine/Renderer.h"

#include "engine/Log.h"

namespace engine {

Renderer::Renderer() : stack_(1, AffineTransform::identity()) {}

Renderer::~Renderer() = default;

void Renderer::reportUnderflow()
{
    log("Renderer: transform stack underflow");
}

}  // namespace engine
