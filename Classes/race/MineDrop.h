#pragma once

#include <box2d/box2d.h>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// A dropped mine's physics body and its fuse. The body is a small box that
// starts 2 m behind and 1 m above where it was dropped, tilted 0.2 rad,
// moving forward at half the car's horizontal speed.
class MineDrop {
public:
    static constexpr float kBehind = 2;
    static constexpr float kAbove = 1;
    static constexpr float kAngle = 0.2f;
    static constexpr float kHalfWidth = 0.5f;
    static constexpr float kHalfHeight = 0.25f;

    // Null when the world is missing or the position or velocity is not finite.
    static b2Body* createBody(b2World* world, const b2Vec2& position, const b2Vec2& velocity);
    // The endless sparkler of the fuse, on the race layer at depth 100; null
    // when the preset is missing.
    static engine::ParticleSystem* createFuse(engine::Node* raceLayer);
};
