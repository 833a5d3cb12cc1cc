#pragma once

#include "engine/Types.h"

#include <vector>

// Constrained Delaunay triangulation of one closed outline. The geometry
// kernel lives only in the source file, which compiles slowly.
class ConstrainedTriangulation {
public:
    // Triangulates the inside of the closed outline `outline` (either
    // winding; the last point joins the first). Appends three corners per
    // triangle to `corners`. Faces inside are those behind an odd number of
    // outline edges from the outside, so self-crossing outlines fill by the
    // even-odd rule. Returns false (and appends nothing) for fewer than three
    // distinct points, non-finite coordinates or an outline that encloses
    // nothing.
    static bool triangulate(const std::vector<engine::Point>& outline, std::vector<engine::Point>& corners);
};
