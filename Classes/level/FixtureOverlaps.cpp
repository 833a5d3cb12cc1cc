/*
 * Rebuilds, without a world, the bounding boxes that a drawing's fixtures would have, then counts
 * the pairs that overlap. Shapes become temporary Box2D shapes placed by their position and angle,
 * whose boxes are fattened, sorted by left side and swept. The set of boxes has to match the
 * fixtures made when the drawing is built, or the count no longer describes the world.
 */
#include "Classes/level/FixtureOverlaps.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace {

// The box as the broad phase keeps it: grown by its margin on every side.
b2AABB fattened(const b2AABB& box) {
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    b2AABB fat;
    fat.lowerBound = box.lowerBound - margin;
    fat.upperBound = box.upperBound + margin;
    return fat;
}

// The fixtures' boxes in world coordinates, one a fixture.
std::vector<b2AABB> fixtureBoxes(const std::vector<TrackShape>& shapes) {
    std::vector<b2AABB> boxes;
    size_t fixtures = 0;
    for (const TrackShape& shape : shapes) {
        fixtures += shape.fixtureCount();
    }
    boxes.reserve(fixtures);
    for (const TrackShape& shape : shapes) {
        const b2Transform at(shape.position, b2Rot(shape.angle));
        b2AABB box;
        // The cases mirror SVGParser::buildBody: one box per path edge, and none for a rectangle
        // or circle that gets no fixture. A change to one needs the same change in the other.
        switch (shape.kind) {
        case TrackShape::Kind::Path:
            for (const auto& segment : shape.edges) {
                b2EdgeShape edge;
                edge.SetTwoSided(segment.first, segment.second);
                edge.ComputeAABB(&box, at, 0);
                boxes.push_back(fattened(box));
            }
            break;
        case TrackShape::Kind::Rect: {
            if (!shape.hasShapeFixture()) {
                break;
            }
            b2PolygonShape polygon;
            const std::array<b2Vec2, 4> corners = shape.boxCorners();
            polygon.Set(corners.data(), static_cast<int32>(corners.size()));
            polygon.ComputeAABB(&box, at, 0);
            boxes.push_back(fattened(box));
            break;
        }
        case TrackShape::Kind::Circle: {
            if (!shape.hasShapeFixture()) {
                break;
            }
            b2CircleShape circle;
            circle.m_radius = shape.radius;
            circle.ComputeAABB(&box, at, 0);
            boxes.push_back(fattened(box));
            break;
        }
        }
    }
    return boxes;
}

}  // namespace

// A sweep along x: each box meets the boxes that start before it ends.
size_t FixtureOverlaps::count(const std::vector<TrackShape>& shapes, size_t limit) {
    std::vector<b2AABB> boxes = fixtureBoxes(shapes);
    std::sort(boxes.begin(), boxes.end(),
              [](const b2AABB& a, const b2AABB& b) { return a.lowerBound.x < b.lowerBound.x; });
    size_t pairs = 0;
    for (size_t i = 0; i < boxes.size() && pairs <= limit; ++i) {
        // The boxes are sorted by left side, so the first one starting beyond box i's right side
        // ends the search for i. Touching boxes count as overlapping.
        for (size_t j = i + 1; j < boxes.size() && boxes[j].lowerBound.x <= boxes[i].upperBound.x; ++j) {
            // With a limit of 10 the eleventh pair ends both loops, so the result is at most 11.
            if (boxes[j].lowerBound.y <= boxes[i].upperBound.y && boxes[i].lowerBound.y <= boxes[j].upperBound.y &&
                ++pairs > limit) {
                break;
            }
        }
    }
    return pairs;
}
