#pragma once

#include "Classes/level/TrackShape.h"

#include <cstddef>
#include <vector>

// Counts the pairs of a drawing's fixtures whose bounding boxes overlap, as
// the physics engine's broad phase will pair them on the world's first step
// (boxes fattened by the same margin). Every such pair takes room in the engine's
// pair buffer, static pairs too, so fixtures piled on one spot grow it with
// the square of their number.
class FixtureOverlaps {
public:
    // The number of overlapping pairs, counting stops once it passes `limit`.
    static size_t count(const std::vector<TrackShape>& shapes, size_t limit);
};
