/*
 * Lets a node issue its own GL draws while sharing the renderer's projection, state cache and draw
 * count. A node calls begin first, since it selects the program and enables the vertex arrays the
 * draw calls rely on, then sets texture and blending, then draws. Program, texture binding and
 * blending go through GLStateCache, so its record still matches GL when the renderer draws next.
 */
#include "engine/GLDraw.h"

#include <GLES2/gl2.h>

#include "engine/GLProgram.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/GLVertexBuffer.h"
#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// Null without a context or when another kind of renderer is drawing; callers treat both as
// nothing to do.
GLRenderer* drawingRenderer(Renderer& renderer)
{
    if (!GLStateCache::shared()->hasContext()) {
        return nullptr;
    }
    return dynamic_cast<GLRenderer*>(&renderer);
}

}  // namespace

bool GLDraw::begin(Renderer& renderer, const char* programName)
{
    GLRenderer* gl = drawingRenderer(renderer);
    GLProgram* program = gl ? ShaderCache::shared()->programForKey(programName) : nullptr;
    if (!program || !program->isBuilt()) {
        return false;
    }
    // The shader applies the node's transform here, so positions stay in node coordinates.
    // GLRenderer's own shapes are transformed on the CPU instead.
    MatrixStack::Matrix mvp =
        MatrixStack::multiply(gl->getProjection(), MatrixStack::fromAffine(renderer.currentTransform()));
    program->use();
    program->setModelViewProjection(mvp.data());
    GLStateCache::shared()->enableVertexAttribs(GLStateCache::FlagPosition | GLStateCache::FlagTexCoord);
    return true;
}

bool GLDraw::bindTexture(Texture2D* texture, bool linear, bool repeat)
{
    if (!GLStateCache::shared()->hasContext() || !texture) {
        return false;
    }
    // The flags are stored before preparing the texture because an upload reads its sampling from
    // them.
    texture->setLinearFiltering(linear);
    texture->setRepeatWrapping(repeat);
    if (!GLRenderer::prepareTexture(*texture)) {
        return false;
    }
    // The parameters below act on the bound texture, so the bind comes first.
    GLStateCache::shared()->bindTexture2D(texture->getName());
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return true;
}

void GLDraw::setBlend(const BlendFunc& blend)
{
    GLStateCache::shared()->blendFunc(blend.source, blend.destination);
}

void GLDraw::drawBuffers(Renderer& renderer, GLVertexBuffer& positions, GLVertexBuffer& texCoords, int vertexCount,
                         bool strip)
{
    GLRenderer* gl = drawingRenderer(renderer);
    if (!gl || vertexCount <= 0 || !positions.isValid() || !texCoords.isValid()) {
        return;
    }
    // glVertexAttribPointer records the buffer bound at that moment, so each bind precedes its
    // pointer. The null pointer is then offset 0, and stride 0 means tightly packed pairs.
    positions.bind();
    glVertexAttribPointer(GLStateCache::AttribPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    texCoords.bind();
    glVertexAttribPointer(GLStateCache::AttribTexCoord, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0, vertexCount);
    // A buffer left bound would make later client memory pointers count as offsets into it.
    GLVertexBuffer::unbind();
    gl->countDrawCall();
}

void GLDraw::drawArrays(Renderer& renderer, const float* positions, const float* texCoords, int vertexCount,
                        bool strip)
{
    GLRenderer* gl = drawingRenderer(renderer);
    if (!gl || vertexCount <= 0 || !positions || !texCoords) {
        return;
    }
    // With no buffer bound the pointers are plain addresses, which must stay valid until
    // glDrawArrays returns.
    GLVertexBuffer::unbind();
    glVertexAttribPointer(GLStateCache::AttribPosition, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(GLStateCache::AttribTexCoord, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0, vertexCount);
    gl->countDrawCall();
}

}  // namespace engine
