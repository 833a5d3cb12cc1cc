#pragma once

#include "engine/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The turning, pulsing glow behind a reward icon or a new level.
class WinnersGlow {
public:
    static constexpr const char* kFrame = "firefly_b.png";

    // A glow at `at` in parent, turning once every 10 s and pulsing between
    // RetinaScale x from and RetinaScale x to; invisible until `delay`, then
    // fades in and out again over `fade` each. Null when the frame is missing.
    static engine::Sprite* addTo(engine::Node* parent, int z, engine::Point at, float from, float to, float delay,
                                 float fade);
};
