/*
 * Opens an SDL2 window with an OpenGL ES 2.0 context and turns mouse and finger events into
 * director touches. create() builds the video subsystem, window and context in that order and
 * stores them once all exist; destroy() releases them in reverse, and GLRenderer is told when a
 * context appears and before it goes. The host calls pollEvents and swapBuffers once the window is
 * open. A close request just sets a flag, which pollEvents reports; the window stays until
 * destroy() or the next create().
 */
#include "engine/SDLWindow.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Mouse touches use an id no finger is given.
const int kMouseTouchId = 1000;

// Passed to handleFinger as a plain int, since the header does not know this enum.
enum FingerPhase { FingerDown, FingerMotion, FingerUp };

// Runs make with the leak checker of sanitizer builds looking away. The video
// and GL libraries that a window loads (display, desktop bus, GL driver) keep
// one-time allocations that belong to modules unloaded again when the window
// closes; their stacks end in those modules, so no suppression can name them
// and they would count as leaks.
template <class Make>
auto withoutLeakChecks(Make make)
{
#if defined(__SANITIZE_ADDRESS__)
    // Lives until make() has returned, so allocations made inside it are exempt and later ones are
    // checked again.
    __lsan::ScopedDisabler disabled;
#endif
    return make();
}

}  // namespace

SDLWindow::~SDLWindow()
{
    destroy();
}

bool SDLWindow::create(const std::string& title, int width, int height)
{
    // Calling create on an open window replaces it; without this the old window and context would
    // be lost.
    destroy();
    if (withoutLeakChecks([] { return SDL_InitSubSystem(SDL_INIT_VIDEO); }) != 0) {
        engine::log("SDLWindow: no video: %s", SDL_GetError());
        return false;
    }
    // The hint and the attributes take effect when the window and context are created, so they
    // must be set before that.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = withoutLeakChecks([&] {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    });
    if (!window) {
        engine::log("SDLWindow: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        // Each failure path undoes the steps before it. window_ is still null at that point, so
        // destroy() would not do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = withoutLeakChecks([window] { return SDL_GL_CreateContext(window); });
    if (!context) {
        engine::log("SDLWindow: no GL ES context: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    window_ = window;
    context_ = context;
    // Without this reset, a window opened after an earlier one was closed would report itself
    // closed at once.
    closed_ = false;
    // Makes buffer swaps wait for the display's refresh where the driver supports it.
    SDL_GL_SetSwapInterval(1);
    // SDL_GL_CreateContext has already made the new context current on this thread.
    GLRenderer::contextCreated();
    return true;
}

void SDLWindow::destroy()
{
    if (!window_) {
        return;
    }
    // The renderer is told while the context still exists.
    GLRenderer::contextLost();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_ = nullptr;
    context_ = nullptr;
}

void SDLWindow::handleMouseButton(bool down, int x, int y)
{
    Director* director = Director::shared();
    // Only changes of state are passed on, so each touch that begins is ended once: a second press
    // without a release, or a release without a press, sends nothing.
    if (down && !mouseDown_) {
        director->handleTouchBegan(kMouseTouchId, static_cast<float>(x), static_cast<float>(y));
    } else if (!down && mouseDown_) {
        director->handleTouchEnded(kMouseTouchId, static_cast<float>(x), static_cast<float>(y));
    }
    mouseDown_ = down;
}

void SDLWindow::handleFinger(int phase, long long finger, float x, float y)
{
    int width = 0;
    int height = 0;
    // SDL reports fingers as fractions of the window: 0.5 across an 800 wide window is 400. The
    // window size is used, not the drawable size, so fingers and mouse share one unit.
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, &height);
    float px = x * static_cast<float>(width);
    float py = y * static_cast<float>(height);
    // Reduces SDL's 64-bit finger id to 0 to 999, below the mouse's id; finger 1234 becomes 234.
    // The unsigned cast keeps a negative id from giving a negative remainder.
    int id = static_cast<int>(static_cast<unsigned long long>(finger) % kMouseTouchId);
    Director* director = Director::shared();
    switch (phase) {
    case FingerDown:
        director->handleTouchBegan(id, px, py);
        break;
    case FingerMotion:
        director->handleTouchMoved(id, px, py);
        break;
    // Stands for FingerUp, the one phase left.
    default:
        director->handleTouchEnded(id, px, py);
        break;
    }
}

bool SDLWindow::pollEvents()
{
    if (!window_) {
        return false;
    }
    SDL_Event event;
    // Empties the whole queue, so input that arrived after a close request is still delivered.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches. Skipping those keeps a finger from
            // arriving twice, once under the mouse's id.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                handleMouseButton(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement without the left button held is no touch and is dropped.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                Director::shared()->handleTouchMoved(kMouseTouchId, static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            handleFinger(FingerDown, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            handleFinger(FingerMotion, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERUP:
            handleFinger(FingerUp, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            break;
        default:
            break;
        }
    }
    return !closed_;
}

void SDLWindow::swapBuffers()
{
    if (window_) {
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    }
}

void SDLWindow::getDrawableSize(int& width, int& height) const
{
    // Without a window the caller gets 0 by 0.
    width = 0;
    height = 0;
    if (window_) {
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
    }
}

}  // namespace engine
