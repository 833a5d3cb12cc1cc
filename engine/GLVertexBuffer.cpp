/*
 * Ties one GL buffer name to the context generation it was generated in. upload() makes or reuses
 * the name and records the generation, and bind() and destroy() ask isValid() first, so a name
 * from an earlier context is not handed to GL.
 */
#include "engine/GLVertexBuffer.h"

#include "engine/GLStateCache.h"

namespace engine {

GLVertexBuffer::~GLVertexBuffer()
{
    destroy();
}

bool GLVertexBuffer::isValid() const
{
    GLStateCache* state = GLStateCache::shared();
    return buffer_ != 0 && state->hasContext() && state->getContextGeneration() == generation_;
}

bool GLVertexBuffer::upload(const void* data, size_t bytes, bool dynamic)
{
    GLStateCache* state = GLStateCache::shared();
    if (!state->hasContext()) {
        return false;
    }
    if (!isValid()) {
        // The stale name is dropped without deletion, because the same number may belong to
        // another buffer in the new context.
        buffer_ = 0;
        glGenBuffers(1, &buffer_);
        generation_ = state->getContextGeneration();
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);  // the renderer streams from client memory
    size_ = bytes;
    return true;
}

bool GLVertexBuffer::bind()
{
    if (!isValid()) {
        return false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    return true;
}

// While a buffer is bound, GL reads vertex attribute pointers as offsets into it.
void GLVertexBuffer::unbind()
{
    if (GLStateCache::shared()->hasContext()) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
}

void GLVertexBuffer::destroy()
{
    if (isValid()) {
        glDeleteBuffers(1, &buffer_);
    }
    buffer_ = 0;
    size_ = 0;
}

}  // namespace engine
