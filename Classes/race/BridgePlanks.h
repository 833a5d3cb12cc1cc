#pragma once

#include <vector>

class b2Body;
class b2World;

// The plank chain of a bridge: planks 1.5 m long hang in a row from the
// anchor body's position to the right, each on a hinge to the one before,
// the last one hinged back to the anchor. The planks' height is the anchor's
// minus four half-heights of the level box.
class BridgePlanks {
public:
    static constexpr float kPlankLength = 1.5f;
    static constexpr float kPlankHalfHeight = 0.1875f;

    // Number of planks for a level box of this half-width (m).
    static int plankCount(float halfWidth);
    static float plankHeight(float anchorY, float halfHeight);

    // Builds the chain; none when the box is too narrow for one plank (the
    // closing hinge would join the anchor to itself). Answers the planks.
    static std::vector<b2Body*> build(b2World* world, b2Body* anchor, float halfWidth, float halfHeight);
};
