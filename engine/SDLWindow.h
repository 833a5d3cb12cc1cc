#pragma once

#include <string>

namespace engine {

// A desktop window with an OpenGL ES 2.0 context (SDL2), for playing in a
// window. Mouse presses and touch-screen fingers reach the director as
// touches in window pixels (y down), as a phone host would deliver them.
class SDLWindow {
public:
    SDLWindow() = default;
    ~SDLWindow();
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    // False (with a log line) when no window or context can be made, e.g.
    // without a display.
    bool create(const std::string& title, int width, int height);
    void destroy();
    bool isOpen() const { return window_ != nullptr; }

    // Hands pending input to the director; false once the window was closed.
    bool pollEvents();
    // Shows the frame just drawn.
    void swapBuffers();
    // The drawable size in pixels.
    void getDrawableSize(int& width, int& height) const;

private:
    void handleMouseButton(bool down, int x, int y);
    void handleFinger(int phase, long long finger, float x, float y);

    void* window_ = nullptr;
    void* context_ = nullptr;
    bool mouseDown_ = false;
    bool closed_ = false;
};

}  // namespace engine
