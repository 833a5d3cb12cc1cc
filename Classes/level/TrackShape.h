#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

// One shape of a track drawing as the reader collected it, in metres and
// ready to become a body once the whole drawing has been read.
struct TrackShape {
    enum class Kind { Path, Rect, Circle };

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
};
