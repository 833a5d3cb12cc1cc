#pragma once

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

// An OpenGL ES 2.0 context on Mesa's surfaceless EGL platform, drawing into
// an offscreen framebuffer of a fixed pixel size (headless screenshots and
// rendering tests). Making it current marks the GL context as available and
// builds the engine's shaders; destroying it marks the context lost.
class EGLOffscreenContext {
public:
    EGLOffscreenContext() = default;
    ~EGLOffscreenContext();
    EGLOffscreenContext(const EGLOffscreenContext&) = delete;
    EGLOffscreenContext& operator=(const EGLOffscreenContext&) = delete;

    // False (with a log line) when no EGL display or context can be had.
    bool create(int width, int height);
    void destroy();
    bool isValid() const { return context_ != nullptr; }

    // Binds the offscreen framebuffer as the draw target.
    void bindFramebuffer();
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The framebuffer as RGBA rows, top row first.
    bool readPixels(std::vector<unsigned char>& rgba) const;

private:
    bool openDisplay();
    bool createContext();
    bool createFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
