/*
 * Turns the closed outline of a piece of ground into triangle lists for drawing. build thins the
 * outline in metres and scales it to pixels, makes the border strip from that, then fetches or
 * computes the fill triangles and scales them too. Strip quads pass from stripQuads to
 * appendStripTriangles, which splits them and finishes their texture coordinates. The results stay
 * in member lists until takeVertexLists moves them out. prefetch can be called earlier to start
 * the triangulation that build later asks for.
 */
#include "Classes/level/TerrainGeometry.h"

#include "Classes/level/ConstrainedTriangulation.h"
#include "Classes/level/TriangulationPrefetch.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Repeat of the strip texture along the ground, per pixel of the outline.
constexpr float kEdgeTextureRepeat = 0.25f;
// The near side of the strip sits this many pixels below the outline.
constexpr float kNearDrop = 0.01f;
// Both v values stay a hundredth inside the texture, because Texturedpath samples it with linear
// filtering and repeat wrapping, and at exactly 0 or 1 the opposite border would blend in.
constexpr float kNearV = 0.01f;
constexpr float kFarV = 0.99f;
// Strip corners beyond these bounds (times the tablet scale) are dropped.
constexpr float kMaxStripX = 200000.0f;
constexpr float kMaxStripY = 6000.0f;

// Tests a square, not a circle: (0, 0) and (0.2, 0.2) are near although they lie 0.28 apart. The
// limit is in metres, so pixel points must not be passed.
bool isNear(const engine::Point& a, const engine::Point& b) {
    return std::fabs(a.x - b.x) < TerrainGeometry::kThinning && std::fabs(a.y - b.y) < TerrainGeometry::kThinning;
}

// Shoelace sum over the closed outline, positive for counter-clockwise points with y up. The
// points (0, 0), (1, 0), (1, 1) give 0 + 1 + 0, halved to 0.5. Doubles keep the products of large
// pixel coordinates precise.
double signedArea(const std::vector<engine::Point>& points) {
    double twiceArea = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Point& p = points[i];
        const engine::Point& q = points[(i + 1) % points.size()];
        twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return twiceArea / 2;
}

// A zero vector comes back as zero instead of being divided by zero, so offsetOf then yields no
// offset.
engine::Point normalize(const engine::Point& v) {
    const float length = v.length();
    if (length == 0) {
        engine::log("ERROR BAD falseRMALIZE\n");
        return {0, 0};
    }
    return {v.x / length, v.y / length};
}

// Left normal ((x, y) turned by +90 degrees) of the segment a -> b, scaled.
engine::Point offsetOf(const engine::Point& a, const engine::Point& b, float distance) {
    // A negative distance gives the right-hand side: from (0, 0) to (10, 0) with distance -80 the
    // offset is (0, -80).
    const engine::Point direction = normalize(b - a);
    return engine::Point{-direction.y, direction.x} * distance;
}

// Intersection of the line p1-p2 with the line p3-p4 by Cramer's rule;
// false for parallel lines.
bool intersectLines(const engine::Point& p1, const engine::Point& p2, const engine::Point& p3, const engine::Point& p4, engine::Point& out) {
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y;
    const double d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    const double determinant = d1x * d2y - d1y * d2x;
    // Parallel when the determinant is within 1e-9 of the lengths' product;
    // compared squared, as the products of float differences cannot overflow.
    const double scaleSquared = (d1x * d1x + d1y * d1y) * (d2x * d2x + d2y * d2y);
    if (determinant * determinant <= 1e-18 * scaleSquared || scaleSquared == 0) {
        return false;
    }
    // t counts lengths of p1-p2 and is not limited to 0..1, as a mitre may lie beyond the
    // segment's ends. For (0, 0)-(2, 0) and (3, -1)-(3, 1) the determinant is 4 and t is 6 / 4 =
    // 1.5, which gives x = 3.
    const double t = ((p3.x - p1.x) * d2y - (p3.y - p1.y) * d2x) / determinant;
    out = {static_cast<float>(p1.x + t * d1x), static_cast<float>(p1.y + t * d1y)};
    // Only logged: the point still counts as a hit, and the bounds test in stripQuads decides
    // whether its quad is kept.
    if (out.x < -10000) {
        engine::log("bad ju ju!\n");
    }
    return true;
}

// Far corner at b of the strip along a -> b followed by b -> c, given the
// two segments' offsets: where the two offset lines meet, or b's own offset
// point where they do not.
engine::Point mitre(const engine::Point& a, const engine::Point& b, const engine::Point& c, const engine::Point& offsetAB,
                    const engine::Point& offsetBC) {
    engine::Point corner;
    // Where the outline runs straight on, the lines are parallel and both offsets are equal, so
    // b's own offset point lies on both of them.
    if (!intersectLines(a + offsetAB, b + offsetAB, b + offsetBC, c + offsetBC, corner)) {
        corner = b + offsetAB;
    }
    return corner;
}

// Unit direction of a -> b; `fallback` (with a log line) for a zero-length side.
engine::Point sideDirection(const engine::Point& a, const engine::Point& b, const engine::Point& fallback) {
    const engine::Point side = b - a;
    const float length = side.length();
    if (length == 0) {
        engine::log("normal is null for vertex (%f,%f)", a.x, a.y);
        return fallback;
    }
    return side / length;
}

// u is the corner's projection on its own side's direction, so from A to B it grows by a quarter
// of that side's length, near and far alike. It is still in pixels here; appendStripTriangles
// divides it. A near side from (0, 0) to (80, 0) gets u from 0 to 20, which becomes 0.5 at 40
// pixels per metre.
void setEdgeTexture(TerrainGeometry::StripQuad& quad) {
    const engine::Point nearDirection = sideDirection(quad.nearA, quad.nearB, {1, 0});
    const engine::Point farDirection = sideDirection(quad.farA, quad.farB, nearDirection);
    quad.uvNearA = {kEdgeTextureRepeat * quad.nearA.dot(nearDirection), kNearV};
    quad.uvNearB = {kEdgeTextureRepeat * quad.nearB.dot(nearDirection), kNearV};
    quad.uvFarB = {kEdgeTextureRepeat * quad.farB.dot(farDirection), kFarV};
    quad.uvFarA = {kEdgeTextureRepeat * quad.farA.dot(farDirection), kFarV};
}

bool withinBounds(const engine::Point& p, float tabletScale) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxStripX * tabletScale &&
           std::fabs(p.y) <= kMaxStripY * tabletScale;
}

// A single corner out of bounds drops the whole quad. Mitres of almost parallel offset lines can
// land very far away, and this keeps them out of the lists.
bool quadWithinBounds(const TerrainGeometry::StripQuad& quad, float tabletScale) {
    return withinBounds(quad.nearA, tabletScale) && withinBounds(quad.nearB, tabletScale) &&
           withinBounds(quad.farB, tabletScale) && withinBounds(quad.farA, tabletScale);
}

// The closed outline without zero-length segments (wrap-around included).
std::vector<engine::Point> withoutRepeats(const std::vector<engine::Point>& outline) {
    std::vector<engine::Point> points;
    for (const engine::Point& p : outline) {
        if (points.empty() || points.back() != p) {
            points.push_back(p);
        }
    }
    // The closing segment runs from the last point to the first, so equal ends would leave it
    // without a direction. One point remains when all are equal.
    while (points.size() > 1 && points.back() == points.front()) {
        points.pop_back();
    }
    return points;
}

}  // namespace

// Edges A-B, B-C, C-A give B, C, A; the last edge's start, C, is already listed and is not added
// again. A single edge A-B gives B, A. The search compares coordinates exactly.
std::vector<engine::Point> TerrainGeometry::outlineFromEdges(const std::vector<Segment>& edges) {
    std::vector<engine::Point> outline;
    outline.reserve(edges.size() + 1);
    for (const Segment& edge : edges) {
        outline.push_back(edge.second);
    }
    if (!edges.empty() && std::find(outline.begin(), outline.end(), edges.back().first) == outline.end()) {
        outline.push_back(edges.back().first);
    }
    return outline;
}

// Comparing with the last kept point rather than the previous one lets small steps add up: x
// values 0, 0.1, 0.2, 0.3 at equal y keep 0 and 0.3.
std::vector<engine::Point> TerrainGeometry::thinOutline(const std::vector<engine::Point>& outline) {
    std::vector<engine::Point> kept;
    for (const engine::Point& p : outline) {
        if (kept.empty() || !isNear(p, kept.back())) {
            kept.push_back(p);
        }
    }
    while (kept.size() > 1 && isNear(kept.back(), kept.front())) {
        kept.pop_back();
    }
    return kept;
}

// Taking off whole repeats leaves the picture unchanged under repeat wrapping and keeps the
// numbers small. u values 7.2, 7.9, 8.4 become 0.2, 0.9, 1.4. Truncation goes towards zero, so a
// smallest value of -2.6 is shifted by -2 to -0.6.
void TerrainGeometry::shiftTriangles(std::vector<engine::Point>& coordinates, bool alsoY) {
    for (size_t first = 0; first + 3 <= coordinates.size(); first += 3) {
        engine::Point* corner = &coordinates[first];
        const float shiftX = std::trunc(std::min({corner[0].x, corner[1].x, corner[2].x}));
        const float shiftY = alsoY ? std::trunc(std::min({corner[0].y, corner[1].y, corner[2].y})) : 0.0f;
        for (int i = 0; i < 3; ++i) {
            corner[i].x -= shiftX;
            corner[i].y -= shiftY;
        }
    }
}

std::vector<engine::Point> TerrainGeometry::fillTextureCoordinates(const std::vector<engine::Point>& positions, float textureWidth) {
    std::vector<engine::Point> coordinates(positions.size());
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(textureWidth > 0)) {
        engine::log("Texturedpath: fill texture without width, texture coordinates left at 0");
        return coordinates;
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        // The width divides both axes, so one repeat covers a square of textureWidth pixels
        // whatever the texture's height. At width 256, (640, 128) gives (2.5, 0.5).
        coordinates[i] = positions[i] / textureWidth;
    }
    shiftTriangles(coordinates, true);
    return coordinates;
}

std::vector<TerrainGeometry::StripQuad> TerrainGeometry::stripQuads(const std::vector<engine::Point>& outline, float depth, float tabletScale) {
    const std::vector<engine::Point> p = withoutRepeats(outline);
    const size_t n = p.size();
    if (n < 3) {
        return {};
    }
    // offsetOf works with left normals, which point out of a clockwise outline; its area is
    // negative, so the depth is negated. On the top side (0, 80) to (80, 80) of a clockwise
    // square, depth 80 becomes -80 and the offset (0, -80) points down into the square.
    const float inward = signedArea(p) >= 0 ? depth : -depth;
    std::vector<StripQuad> backwards;
    std::vector<StripQuad> forwards;
    backwards.reserve(n);
    forwards.reserve(n);
    // Each segment's offset, worked out once: the segment's own, then the next's.
    const engine::Point firstOffset = offsetOf(p[0], p[1], inward);
    const engine::Point lastOffset = offsetOf(p[n - 1], p[0], inward);
    engine::Point offsetAB = firstOffset;
    // The last pass of the loop calls mitre with these same arguments for its farB, so the strip
    // closes without a gap.
    engine::Point farA = mitre(p[n - 1], p[0], p[1], lastOffset, firstOffset);
    for (size_t i = 0; i < n; ++i) {
        const engine::Point& a = p[i];
        const engine::Point& b = p[(i + 1) % n];
        const engine::Point& c = p[(i + 2) % n];
        const size_t next = (i + 1) % n;
        const engine::Point offsetBC = next == 0 ? firstOffset : next == n - 1 ? lastOffset : offsetOf(b, c, inward);
        StripQuad quad;
        quad.nearA = {a.x, a.y - kNearDrop};
        quad.nearB = {b.x, b.y - kNearDrop};
        quad.farA = farA;
        quad.farB = mitre(a, b, c, offsetAB, offsetBC);
        // Handed on before the bounds test, so that the quad after a dropped one still starts from
        // the right corner and offset.
        farA = quad.farB;
        offsetAB = offsetBC;
        setEdgeTexture(quad);
        if (!quadWithinBounds(quad, tabletScale)) {
            continue;
        }
        (b.x > a.x ? forwards : backwards).push_back(quad);
    }
    // Vertical segments, whose ends have equal x, are among the backward ones and so also lie
    // under the forward quads.
    backwards.insert(backwards.end(), forwards.begin(), forwards.end());
    return backwards;
}

// Six vertices a quad, as two triangles sharing the diagonal from nearA to farB. Dividing u by
// pixelsPerMetre makes one texture repeat span 4 metres at any tablet scale; v is already a
// fraction of the texture and stays as it is.
void TerrainGeometry::appendStripTriangles(const std::vector<StripQuad>& quads, float pixelsPerMetre) {
    const size_t first = stripPositions_.size();
    stripPositions_.resize(first + 6 * quads.size());
    stripTextureCoordinates_.resize(first + 6 * quads.size());
    engine::Point* position = stripPositions_.data() + first;
    engine::Point* uv = stripTextureCoordinates_.data() + first;
    for (const StripQuad& q : quads) {
        for (const engine::Point& corner : {q.nearA, q.nearB, q.farB, q.farB, q.farA, q.nearA}) {
            *position++ = corner;
        }
        for (const engine::Point& corner : {q.uvNearA, q.uvNearB, q.uvFarB, q.uvFarB, q.uvFarA, q.uvNearA}) {
            *uv++ = {corner.x / pixelsPerMetre, corner.y};
        }
    }
    // This runs over the whole list, but triangles shifted before have a smallest u between -1 and
    // 1, which truncates to 0, so they do not move again.
    shiftTriangles(stripTextureCoordinates_, false);
}

// Texturedpath picks these lists by index, so their order must not change. The pixel outline is
// not handed over and is cleared with the rest.
std::vector<std::vector<engine::Point>> TerrainGeometry::takeVertexLists() {
    std::vector<std::vector<engine::Point>> lists;
    lists.push_back(std::move(fillPositions_));
    lists.push_back(std::move(fillTextureCoordinates_));
    lists.push_back(std::move(stripPositions_));
    lists.push_back(std::move(stripTextureCoordinates_));
    *this = TerrainGeometry();
    return lists;
}

// The worker must get the outline thinned exactly as build thins it, since build later calls take
// with that one.
void TerrainGeometry::prefetch(const std::vector<Segment>& edges) {
    TriangulationPrefetch::shared()->start(thinOutline(outlineFromEdges(edges)));
}

bool TerrainGeometry::build(const std::vector<engine::Point>& outlineMetres, float tabletScale, float fillTextureWidth) {
    *this = TerrainGeometry();
    // Thinned before scaling, because the thinning distance is in metres.
    const std::vector<engine::Point> outline = thinOutline(outlineMetres);
    if (outline.size() < 3) {
        engine::log("Texturedpath: outline of %zu points, nothing to draw", outline.size());
        return false;
    }
    const float pixelsPerMetre = 40.0f * tabletScale;
    outlinePixels_.reserve(outline.size());
    for (const engine::Point& p : outline) {
        outlinePixels_.push_back(p * pixelsPerMetre);
    }
    // The strip first: a triangulation started earlier finishes meanwhile.
    appendStripTriangles(stripQuads(outlinePixels_, kStripDepth * pixelsPerMetre, tabletScale), pixelsPerMetre);
    std::vector<engine::Point> corners;
    bool encloses = false;
    if (!TriangulationPrefetch::shared()->take(outline, encloses, corners)) {
        encloses = ConstrainedTriangulation::triangulate(outline, corners);
    }
    // The strip is already built at this point, so the whole geometry is reset to leave no border
    // without a fill.
    if (!encloses) {
        engine::log("Texturedpath: outline encloses no area, nothing to draw");
        *this = TerrainGeometry();
        return false;
    }
    // The triangles come in metres, like the outline they were made from, so the prefetch needs no
    // tablet scale. They must be in pixels before the texture coordinates are worked out, as the
    // texture width is in pixels.
    for (engine::Point& corner : corners) {
        corner = corner * pixelsPerMetre;
    }
    fillPositions_ = std::move(corners);
    fillTextureCoordinates_ = fillTextureCoordinates(fillPositions_, fillTextureWidth);
    return true;
}
