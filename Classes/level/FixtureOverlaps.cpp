#include "Classes/level/FixtureOverlaps.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace {

// The fixtures' boxes in world coordinates, one a fixture.
std::vector<b2AABB> fixtureBoxes(const std::vector<TrackShape>& shapes) {
    std::vector<b2AABB> boxes;
    for (const TrackShape& shape : shapes) {
        const b2Transform at(shape.position, b2Rot(shape.angle));
        b2AABB box;
        switch (shape.kind) {
        case TrackShape::Kind::Path:
            for (const auto& segment : shape.edges) {
                b2EdgeShape edge;
                edge.SetTwoSided(segment.first, segment.second);
                edge.ComputeAABB(&box, at, 0);
                boxes.push_back(box);
            }
            break;
        case TrackShape::Kind::Rect: {
            b2PolygonShape polygon;
            const std::array<b2Vec2, 4> corners = shape.boxCorners();
            polygon.Set(corners.data(), static_cast<int32>(corners.size()));
            polygon.ComputeAABB(&box, at, 0);
            boxes.push_back(box);
            break;
        }
        case TrackShape::Kind::Circle: {
            b2CircleShape circle;
            circle.m_radius = shape.radius;
            circle.ComputeAABB(&box, at, 0);
            boxes.push_back(box);
            break;
        }
        }
    }
    return boxes;
}

// Counts the proxies after the queried one whose fat boxes overlap it.
class PairCounter {
public:
    PairCounter(const b2DynamicTree& tree, size_t limit) : tree_(tree), limit_(limit) {}

    void countFrom(int32 proxy) {
        query_ = proxy;
        tree_.Query(this, tree_.GetFatAABB(proxy));
    }
    bool QueryCallback(int32 proxy) {
        if (proxy > query_) {
            ++pairs_;
        }
        return pairs_ <= limit_;
    }
    size_t pairs() const { return pairs_; }

private:
    const b2DynamicTree& tree_;
    size_t limit_;
    int32 query_ = 0;
    size_t pairs_ = 0;
};

}  // namespace

size_t FixtureOverlaps::count(const std::vector<TrackShape>& shapes, size_t limit) {
    b2DynamicTree tree;
    std::vector<int32> proxies;
    for (const b2AABB& box : fixtureBoxes(shapes)) {
        proxies.push_back(tree.CreateProxy(box, nullptr));
    }
    PairCounter counter(tree, limit);
    for (int32 proxy : proxies) {
        if (counter.pairs() > limit) {
            break;
        }
        counter.countFrom(proxy);
    }
    return counter.pairs();
}
