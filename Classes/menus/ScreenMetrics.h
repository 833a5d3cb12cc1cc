#pragma once

#include "engine/Types.h"

// The UI scale of the running application (TabletScale, TabletRatio). Before
// the application exists they follow the design size as its set-up would.
class ScreenMetrics {
public:
    // The running window in design points.
    static engine::Size windowSize();
    static float tabletScale();
    static engine::Point tabletRatio();
    // A point of the 480x320 design layout stretched to the window.
    static engine::Point designPoint(float x, float y);
    // True when the window is stretched beyond the design size in either direction.
    static bool isTablet();
};
