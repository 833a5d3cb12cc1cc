#pragma once

#include "engine/Types.h"

#include <vector>

// Ear clipping of a simple polygon (kept beside the constrained
// triangulation the ground uses; nothing in the race calls it).
class Triangulate {
public:
    // Appends three corners per triangle to `result`. The contour may run
    // either way round. False for fewer than three points or when no ear is
    // found within 2n tries (a self-crossing or degenerate contour).
    static bool Process(const std::vector<engine::Point>& contour, std::vector<engine::Point>& result);

    // Signed area by the shoelace formula (positive counter-clockwise, y up).
    static float Area(const std::vector<engine::Point>& contour);

    // Whether p lies inside or on the triangle abc (either winding).
    static bool InsideTriangle(const engine::Point& a, const engine::Point& b, const engine::Point& c, const engine::Point& p);

private:
    // Whether corner v of the remaining polygon (indices `order`, n of
    // them, counter-clockwise) is an ear with neighbours u and w.
    static bool Snip(const std::vector<engine::Point>& contour, int u, int v, int w, const std::vector<int>& order, int n);
};
