#pragma once

#include <GLES2/gl2.h>

#include <cstddef>

namespace engine {

// A GL array buffer for nodes that draw themselves. Without a GL context
// every call does nothing (upload answers false); after the context was
// re-created the stale name is dropped and the next upload makes a new one.
class GLVertexBuffer {
public:
    GLVertexBuffer() = default;
    ~GLVertexBuffer();
    GLVertexBuffer(const GLVertexBuffer&) = delete;
    GLVertexBuffer& operator=(const GLVertexBuffer&) = delete;

    // Replaces the contents (GL_STATIC_DRAW, or GL_DYNAMIC_DRAW when `dynamic`).
    bool upload(const void* data, size_t bytes, bool dynamic = false);
    // Binds the buffer (true) or answers false when there is nothing to bind.
    bool bind();
    static void unbind();
    void destroy();

    bool isValid() const;
    size_t getSize() const { return size_; }

private:
    GLuint buffer_ = 0;
    unsigned generation_ = 0;
    size_t size_ = 0;
};

}  // namespace engine
