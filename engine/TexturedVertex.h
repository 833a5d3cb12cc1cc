#pragma once

#include "engine/Types.h"

namespace engine {

// One vertex as the renderer streams it: position, colour, texture coordinate.
struct TexturedVertex {
    float x = 0;
    float y = 0;
    Color4B color;
    float u = 0;
    float v = 0;
};

// A quad as four corners; drawn as the triangles (bl, br, tl) and (br, tr, tl).
struct TexturedQuad {
    TexturedVertex bottomLeft;
    TexturedVertex bottomRight;
    TexturedVertex topLeft;
    TexturedVertex topRight;
};

// Source and destination factors of the blend equation (GL enum values).
struct BlendFunc {
    unsigned source = 0x0302;       // GL_SRC_ALPHA
    unsigned destination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    static BlendFunc alphaBlended() { return {0x0302, 0x0303}; }
    static BlendFunc premultiplied() { return {1, 0x0303}; }
    static BlendFunc additive() { return {0x0302, 1}; }
    bool operator==(const BlendFunc& o) const { return source == o.source && destination == o.destination; }
};

}  // namespace engine
