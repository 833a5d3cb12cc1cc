#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_math.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

// One shape of a track drawing as the reader collected it, in metres and
// ready to become a body once the whole drawing has been read.
struct TrackShape {
    enum class Kind { Path, Rect, Circle };

    // Boxes must be wide enough for the physics engine to keep four corners.
    static constexpr float kMinBoxSide = 2 * b2_linearSlop;

    // The fixture and body settings of the shape's "physics" attribute.
    struct Physics {
        bool isSensor = false;
        bool fixedRotation = false;
        float restitution = 0;
        float density = 0;
        float friction = 0;
        b2BodyType type = b2_staticBody;
    };

    Kind kind = Kind::Path;
    b2Vec2 position{0, 0};
    float angle = 0;
    // Path: edges relative to the body origin, in the order drawn.
    std::vector<std::pair<b2Vec2, b2Vec2>> edges;
    // Rect: width and height; the box hangs below the body origin.
    b2Vec2 size{0, 0};
    // Circle: radius around the body origin.
    float radius = 0;
    Physics physics;
    std::string gameData;

    // Rect: the box's corners relative to the body origin, in fixture order.
    std::array<b2Vec2, 4> boxCorners() const { return {{{0, -size.y}, {size.x, -size.y}, {size.x, 0}, {0, 0}}}; }
    // A rectangle thinner than the physics engine keeps, or a circle without
    // radius, makes its body without a fixture.
    bool hasShapeFixture() const
    {
        switch (kind) {
        case Kind::Rect: return size.x >= kMinBoxSide && size.y >= kMinBoxSide;
        case Kind::Circle: return radius > 0;
        case Kind::Path: return true;
        }
        return true;
    }
    // The fixtures the shape makes.
    size_t fixtureCount() const { return kind == Kind::Path ? edges.size() : (hasShapeFixture() ? 1 : 0); }
};
