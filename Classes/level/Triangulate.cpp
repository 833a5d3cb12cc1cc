/*
 * Cuts a simple polygon into triangles by removing one corner at a time. Process first orders the
 * corner indices counter-clockwise from the sign of Area, then walks round them and lets Snip
 * judge each corner by its turn and, through InsideTriangle, by the other corners still left. The
 * contour itself is not altered; only the index list shrinks.
 */
#include "Classes/level/Triangulate.h"

namespace {

// Corners turning less than this are not ears.
constexpr float kMinimumTurn = 1e-10f;

// Positive when b lies left of the line from origin to a (y up): (0,0), (1,0), (0,1) gives 1.
float cross(const engine::Point& origin, const engine::Point& a, const engine::Point& b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

}  // namespace

float Triangulate::Area(const std::vector<engine::Point>& contour) {
    float twiceArea = 0;
    // p starts at the last corner so that the closing edge counts too. An empty contour skips the
    // loop and gives 0.
    for (size_t p = contour.size() - 1, q = 0; q < contour.size(); p = q++) {
        twiceArea += contour[p].x * contour[q].y - contour[q].x * contour[p].y;
    }
    return twiceArea * 0.5f;
}

bool Triangulate::InsideTriangle(const engine::Point& a, const engine::Point& b, const engine::Point& c, const engine::Point& p) {
    const float ab = cross(a, b, p);
    const float bc = cross(b, c, p);
    const float ca = cross(c, a, p);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

bool Triangulate::Snip(const std::vector<engine::Point>& contour, int u, int v, int w, const std::vector<int>& order, int n) {
    const engine::Point& a = contour[order[u]];
    const engine::Point& b = contour[order[v]];
    const engine::Point& c = contour[order[w]];
    // The order is counter-clockwise, so a negative value means an inward corner.
    if (cross(a, b, c) < kMinimumTurn) {
        return false;
    }
    // A remaining corner that coincides with a, b or c counts as inside and blocks the cut.
    for (int i = 0; i < n; ++i) {
        if (i == u || i == v || i == w) {
            continue;
        }
        if (InsideTriangle(a, b, c, contour[order[i]])) {
            return false;
        }
    }
    return true;
}

bool Triangulate::Process(const std::vector<engine::Point>& contour, std::vector<engine::Point>& result) {
    const int count = static_cast<int>(contour.size());
    if (count < 3) {
        return false;
    }
    std::vector<int> order(count);
    const bool counterClockwise = Area(contour) > 0;
    for (int i = 0; i < count; ++i) {
        order[i] = counterClockwise ? i : count - 1 - i;
    }
    std::vector<engine::Point> triangles;
    int n = count;
    // The budget starts afresh after each cut, so only a run of failures ends the search.
    int tries = 2 * n;
    for (int v = n - 1; n > 2;) {
        if (tries-- <= 0) {
            return false;
        }
        // After a cut, index v holds the corner that followed the removed one; it becomes u, and
        // the next candidate is the corner after it.
        const int u = v < n ? v : 0;
        v = u + 1 < n ? u + 1 : 0;
        const int w = v + 1 < n ? v + 1 : 0;
        if (!Snip(contour, u, v, w, order, n)) {
            continue;
        }
        triangles.insert(triangles.end(), {contour[order[u]], contour[order[v]], contour[order[w]]});
        order.erase(order.begin() + v);
        --n;
        tries = 2 * n;
    }
    // Copied only at the end, so a failure leaves result as it was.
    result.insert(result.end(), triangles.begin(), triangles.end());
    return true;
}
