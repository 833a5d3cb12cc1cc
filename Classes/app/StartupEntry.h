#pragma once

#include "engine/Types.h"

// The start-up entry the host's renderer calls with its drawing surface.
class StartupEntry {
public:
    // The design resolution for a window of this size in pixels.
    static engine::Size designSizeForWindow(int width, int height);

    // First call: chooses the design resolution, creates and sets up the
    // application object and starts the engine. Later calls (the drawing
    // context was re-created) only reload the engine's drawing state.
    static void nativeInit(int width, int height);

private:
    static void reloadDrawingState();
};
