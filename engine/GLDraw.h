#pragma once

#include "engine/TexturedVertex.h"

namespace engine {

class GLVertexBuffer;
class Renderer;
class Texture2D;

// GL helpers for game nodes that draw themselves (position + texture
// coordinate geometry in their own vertex buffers). Every call does nothing
// (begin answers false) unless a GL context is current and the node is
// being drawn by the GL renderer.
class GLDraw {
public:
    // Uses the named shader program with the renderer's projection and the
    // node's current transform; false when there is nothing to draw with.
    static bool begin(Renderer& renderer, const char* programName = "ShaderPositionTexture");
    // Binds a texture (uploading it first when needed) with the given sampling.
    static bool bindTexture(Texture2D* texture, bool linear, bool repeat);
    static void setBlend(const BlendFunc& blend);
    // Draws `vertexCount` vertices whose positions and texture coordinates
    // are float pairs in two buffers (triangles, or one strip).
    static void drawBuffers(Renderer& renderer, GLVertexBuffer& positions, GLVertexBuffer& texCoords, int vertexCount,
                            bool strip = false);
    // The same from float pairs in memory.
    static void drawArrays(Renderer& renderer, const float* positions, const float* texCoords, int vertexCount,
                           bool strip = false);
};

}  // namespace engine
