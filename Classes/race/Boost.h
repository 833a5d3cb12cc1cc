#pragma once

#include "Classes/race/BodyNode.h"
#include "engine/Types.h"

// A boost pad: while the local car touches it, every frame the chassis gets
// a small push in the pad's direction, (90 - rotation) degrees.
class Boost : public BodyNode {
public:
    static constexpr float kSensorRadius = 0.75f;
    static constexpr float kImpulse = 0.08f;

    bool initWithBody(b2Body* body, GameNode* game) override;
    // Turns the picture and the body (minus the angle, in radians).
    void setRotation(float degrees) override;
    void touchedByHero() override;

    // The push direction for a rotation in degrees.
    static engine::Point directionForRotation(float degrees);
};
