#pragma once

#include <memory>
#include <string>

namespace engine {
class GLRenderer;
class SDLWindow;
}

namespace host {

// Play in a window: an SDL2 window whose GL context the director draws
// every frame into, its mouse and finger input handed to the director, and
// sound through SDL2.
class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();

    // False (with a log line) when no window can be made, e.g. without a display.
    bool open(int width, int height);
    // Hands the window's input to the director; false once it was closed.
    bool beforeFrame();
    // Shows the frame.
    void afterFrame();
    // The frame just drawn as a PNG file; false when it cannot be read or written.
    bool saveFrame(const std::string& path) const;

private:
    std::unique_ptr<engine::SDLWindow> window_;
    std::unique_ptr<engine::GLRenderer> renderer_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace host
