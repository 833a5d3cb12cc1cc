#pragma once

#include "engine/Types.h"

// The UI scale of the running application (TabletScale, TabletRatio). Before
// the application exists they follow the design size as its set-up would.
class ScreenMetrics {
public:
    static float tabletScale();
    static engine::Point tabletRatio();
};
