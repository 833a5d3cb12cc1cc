/*
 * Opens an SDL window under two video drivers and checks that GLStateCache reports a context
 * exactly when one should exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/GLStateCache.h"
#include "engine/SDLWindow.h"

namespace {

TEST(SDLWindowTest, WindowWithoutAnyDisplayFailsCleanly)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a video driver without GL
    engine::SDLWindow window;
    EXPECT_FALSE(window.create("test", 320, 240));
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(window.pollEvents());
    // Starting at -1 shows that the call writes a zero width even without a window.
    int width = -1, height = -1;
    window.getDrawableSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(engine::GLStateCache::shared()->hasContext());
    unsetenv("SDL_VIDEODRIVER");
}

TEST(SDLWindowTest, OffscreenWindowGetsAGLContext)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SDLWindow window;
    bool opened = window.create("test", 320, 240);
    // Cleared before the skip below can return, so later tests don't inherit the driver.
    unsetenv("SDL_VIDEODRIVER");
    if (!opened) {
        GTEST_SKIP() << "SDL has no offscreen GL driver here";
    }
    EXPECT_TRUE(engine::GLStateCache::shared()->hasContext());
    EXPECT_TRUE(window.pollEvents());
    window.swapBuffers();
    window.destroy();
    EXPECT_FALSE(engine::GLStateCache::shared()->hasContext());
}

}  // namespace
