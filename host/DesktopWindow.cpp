/*
 * Ties a window to the GL renderer the director draws with and reads finished frames back as
 * pictures. open comes first, as it sets the renderer and the size the other steps use; each frame
 * then goes through beforeFrame, the drawing and afterFrame. saveFrame belongs between the drawing
 * and afterFrame, because a swap leaves the back buffer undefined.
 */
#include "host/DesktopWindow.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/SDLAudioBackend.h"
#include "engine/SDLWindow.h"

namespace host {

DesktopWindow::DesktopWindow() : window_(std::make_unique<engine::SDLWindow>()) {}

DesktopWindow::~DesktopWindow() {
    if (renderer_ && engine::Director::shared()->getRenderer() == renderer_.get()) {
        engine::Director::shared()->setRenderer(nullptr);
    }
}

bool DesktopWindow::open(int width, int height) {
    if (!window_->create("Vorn Race", width, height)) return false;
    // The drawable can have more pixels than the size asked for, as on high-density displays, so
    // rendering and saved pictures use this size.
    window_->getDrawableSize(width_, height_);
    renderer_ = std::make_unique<engine::GLRenderer>();
    renderer_->setFramebufferSize(width_, height_);
    engine::Director::shared()->setRenderer(renderer_.get());
    // Missing sound is not a failure: open still returns true.
    if (std::unique_ptr<engine::SDLAudioBackend> sound = engine::SDLAudioBackend::create()) {
        engine::AudioEngine::shared()->setBackend(std::move(sound));
    } else {
        std::fprintf(stderr, "vorn-race: no audio device; playing without sound\n");
    }
    return true;
}

bool DesktopWindow::beforeFrame() { return window_->pollEvents(); }

void DesktopWindow::afterFrame() { window_->swapBuffers(); }

bool DesktopWindow::saveFrame(const std::string& path) const {
    // Four bytes per RGBA pixel, which also meets GL's default 4-byte row alignment, so rows
    // follow each other without padding.
    std::vector<unsigned char> rows(static_cast<size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads the bottom row first; pictures start at the top.
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<unsigned char> topFirst(rows.size());
    for (int y = 0; y < height_; ++y) {
        // With a height of 3, target rows 0, 1, 2 come from GL rows 2, 1, 0.
        std::copy_n(&rows[static_cast<size_t>(height_ - 1 - y) * stride], stride, &topFirst[static_cast<size_t>(y) * stride]);
    }
    engine::Image picture;
    return picture.initWithRGBA(width_, height_, std::move(topFirst)) &&
           picture.saveToFile(path, engine::Image::FileFormat::PNG);
}

}  // namespace host
