/*
 * Keeps a map from frame number to picture paths and writes the pictures of a due frame as PNG
 * files, read back from an offscreen GL context or taken from the window. On the offscreen way
 * beforeFrame gives the director the GL renderer, the frame is drawn, and afterFrame takes the
 * renderer away and reads the pixels, with drawing_ telling it whether the first step worked.
 * Handled frames leave the map, so what is left at the end is what reportMissed warns about.
 */
#include "host/DesktopScreenshots.h"

#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "host/DesktopWindow.h"

namespace host {

namespace {

void warnNotWritten(const std::string& path, long frame) {
    engine::logAt(engine::LogPriority::Warning, "host", "screenshot %s of frame %ld not written", path.c_str(), frame);
}

}  // namespace

DesktopScreenshots::DesktopScreenshots(int width, int height) : width_(width), height_(height) {}

// The director was handed a bare pointer to renderer_, so it is cleared before the renderer goes;
// a renderer set by someone else stays in place.
DesktopScreenshots::~DesktopScreenshots() {
    if (renderer_ && engine::Director::shared()->getRenderer() == renderer_.get()) {
        engine::Director::shared()->setRenderer(nullptr);
    }
}

void DesktopScreenshots::add(long frame, const std::string& path) { due_[frame].push_back(path); }

bool DesktopScreenshots::ensureContext() {
    // A context whose creation failed stays in context_, so creation is tried once and later calls
    // answer with isValid().
    if (context_) return context_->isValid();
    context_ = std::make_unique<engine::EGLOffscreenContext>();
    if (!context_->create(width_, height_)) {
        engine::logAt(engine::LogPriority::Warning, "host", "screenshots: no offscreen GL context");
        return false;
    }
    renderer_ = std::make_unique<engine::GLRenderer>();
    renderer_->setFramebufferSize(width_, height_);
    return true;
}

void DesktopScreenshots::beforeFrame(long frame) {
    // The order matters: the context is asked for only on a frame with pictures. If it cannot be
    // made, drawing_ stays false and afterFrame warns for each path.
    drawing_ = dueAt(frame) && ensureContext();
    if (drawing_) {
        context_->bindFramebuffer();
        engine::Director::shared()->setRenderer(renderer_.get());
    }
}

bool DesktopScreenshots::afterFrame(long frame) {
    const auto due = due_.find(frame);
    if (due == due_.end()) return true;
    // Remembered before the reset below, because the pixels may be read only if this frame was
    // drawn with GL.
    const bool drew = drawing_;
    if (drawing_) {
        engine::Director::shared()->setRenderer(nullptr);
        drawing_ = false;
    }
    std::vector<unsigned char> rgba;
    engine::Image picture;
    const bool ready = drew && context_->readPixels(rgba) && picture.initWithRGBA(width_, height_, rgba);
    bool saved = ready;
    // One path that fails does not stop the others: each gets its own warning, and the result is
    // false if any was not written.
    for (const std::string& path : due->second) {
        if (!ready || !picture.saveToFile(path, engine::Image::FileFormat::PNG)) {
            warnNotWritten(path, frame);
            saved = false;
        }
    }
    // Erased even after a failure, so reportMissed does not warn about the same picture again.
    due_.erase(due);
    return saved;
}

bool DesktopScreenshots::afterWindowFrame(long frame, const DesktopWindow& window) {
    const auto due = due_.find(frame);
    if (due == due_.end()) return true;
    bool saved = true;
    for (const std::string& path : due->second) {
        if (!window.saveFrame(path)) {
            warnNotWritten(path, frame);
            saved = false;
        }
    }
    due_.erase(due);
    return saved;
}

bool DesktopScreenshots::reportMissed(long lastFrame) const {
    for (const auto& [frame, paths] : due_) {
        for (const std::string& path : paths) {
            engine::logAt(engine::LogPriority::Warning, "host",
                          "screenshot %s of frame %ld not taken: the run ended at frame %ld", path.c_str(), frame,
                          lastFrame);
        }
    }
    return due_.empty();
}

}  // namespace host
