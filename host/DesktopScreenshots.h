#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class EGLOffscreenContext;
class GLRenderer;
}

namespace host {

class DesktopWindow;

// PNG pictures of chosen frames of a headless run. The offscreen GL context
// is made when the first picture is due; only frames with a picture due
// are drawn with GL, every other frame with the director's null renderer.
class DesktopScreenshots {
public:
    DesktopScreenshots(int width, int height);
    ~DesktopScreenshots();

    void add(long frame, const std::string& path);
    bool dueAt(long frame) const { return due_.count(frame) > 0; }

    // Before the frame's director step: draws it with GL when a picture is due.
    void beforeFrame(long frame);
    // After it: saves the pictures of the frame; false when one could not be made.
    bool afterFrame(long frame);
    // In a window: saves the pictures of the frame from the window instead.
    bool afterWindowFrame(long frame, const DesktopWindow& window);
    // At the end of the run: a warning for each picture of a frame the run
    // did not reach; false when there was one.
    bool reportMissed(long lastFrame) const;

private:
    bool ensureContext();

    int width_;
    int height_;
    std::map<long, std::vector<std::string>> due_;
    std::unique_ptr<engine::EGLOffscreenContext> context_;
    std::unique_ptr<engine::GLRenderer> renderer_;
    bool drawing_ = false;
};

}  // namespace host
