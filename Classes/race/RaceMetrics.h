#pragma once

#include "engine/Types.h"

// The device scales the race reads from the application: TabletScale (art
// and small offsets), TabletRatio (places in the 480 x 320 design space) and
// RetinaScale. Without an application, or before the start-up set them,
// every value is 1, the phone's.
class RaceMetrics {
public:
    static float tabletScale();
    static engine::Point tabletRatio();
    static float retinaScale();
    // Pixels per physics metre: 40 x TabletScale.
    static float pointsPerMetre();
};
