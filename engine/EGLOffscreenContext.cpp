/*
 * Creates an OpenGL ES context without a window and a framebuffer to draw into, then reads the
 * result back as pixels. create() works in a fixed order: display, context, framebuffer, and
 * finally the notice to GLRenderer. Each step depends on the handles stored by the one before, and
 * a failure at any step sends everything through destroy(), which copes with a partly built state.
 */
#include "engine/EGLOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/GLRenderer.h"
#include "engine/Log.h"

namespace engine {

EGLOffscreenContext::~EGLOffscreenContext()
{
    destroy();
}

bool EGLOffscreenContext::create(int width, int height)
{
    // Lets the same object be created again with another size; the earlier context is given up
    // even if the new size is then refused.
    destroy();
    if (width <= 0 || height <= 0) {
        engine::log("EGLOffscreenContext: bad size %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // Short-circuiting keeps the order: createContext() needs display_, and the GL calls in
    // createFramebuffer() need a current context.
    if (!openDisplay() || !createContext() || !createFramebuffer()) {
        destroy();
        return false;
    }
    GLRenderer::contextCreated();
    glViewport(0, 0, width_, height_);
    return true;
}

bool EGLOffscreenContext::openDisplay()
{
    // This is an extension function, so it is looked up at run time instead of being linked
    // directly.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        engine::log("EGLOffscreenContext: no platform display entry point");
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        engine::log("EGLOffscreenContext: no surfaceless display");
        return false;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        engine::log("EGLOffscreenContext: eglInitialize failed (0x%x)", eglGetError());
        return false;
    }
    // Stored after initialisation succeeds, so a failure leaves display_ null and destroy() makes
    // no EGL calls.
    display_ = display;
    return true;
}

bool EGLOffscreenContext::createContext()
{
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // Without this extension, eglMakeCurrent() below could not be given EGL_NO_SURFACE together
    // with a real context.
    if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
        engine::log("EGLOffscreenContext: display cannot make a context current without a surface");
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                       EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        config = nullptr;  // a context without a config still draws into framebuffers
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        engine::log("EGLOffscreenContext: eglCreateContext failed (0x%x)", eglGetError());
        return false;
    }
    // Stored before it is made current, so that destroy() can delete the context if the next call
    // fails.
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        engine::log("EGLOffscreenContext: eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    return true;
}

bool EGLOffscreenContext::createFramebuffer()
{
    // The names go straight into the members, so an incomplete framebuffer is still deleted by
    // destroy().
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::log("EGLOffscreenContext: offscreen framebuffer incomplete");
        return false;
    }
    return true;
}

void EGLOffscreenContext::bindFramebuffer()
{
    if (context_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // The viewport is set along with the binding, since drawing to another target may have
        // left a different one.
        glViewport(0, 0, width_, height_);
    }
}

bool EGLOffscreenContext::readPixels(std::vector<unsigned char>& rgba) const
{
    if (!context_) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * height_);
    // glGetError() reports recorded errors one at a time, so the loop runs until none is left; the
    // check at the end then covers this read alone.
    while (glGetError() != GL_NO_ERROR) {
        // errors of earlier calls are not this read's
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Alignment 1 means no padding between rows, which matches rowBytes. The setting and the
    // framebuffer binding both stay in effect afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int row = 0; row < height_; ++row) {
        // OpenGL delivers the bottom row first, so rows are copied in reverse: at height 3, output
        // row 0 comes from source row 2 and row 2 from source row 0.
        std::memcpy(&rgba[row * rowBytes], &bottomUp[(height_ - 1 - row) * rowBytes], rowBytes);
    }
    return glGetError() == GL_NO_ERROR;
}

void EGLOffscreenContext::destroy()
{
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    // Nothing is deleted when creation never got as far as a context, or when destroy() has
    // already run, so repeated calls are harmless.
    if (context_ && display) {
        if (framebuffer_) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(1, &colorBuffer_);
        }
        // Announced while the context still exists; it is then unbound before being destroyed,
        // because EGL puts off destroying a context that is current.
        GLRenderer::contextLost();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    // The display stays initialised: EGL keeps one per platform for the whole
    // process, and terminating it unloads the driver under other contexts.
    framebuffer_ = 0;
    // The handles are reset so that isValid() turns false and the destructor finds nothing left to
    // delete; width_ and height_ keep their last values.
    colorBuffer_ = 0;
    context_ = nullptr;
    display_ = nullptr;
}

}  // namespace engine
