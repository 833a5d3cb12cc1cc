#pragma once

// A small driving policy that plays as a person would: in the air it tilts
// the phone against the chassis angle to land level, it fires a held weapon
// at once, and otherwise lets the car drive itself.
class VornAutopilot {
public:
    struct Car {
        float angle = 0;            // chassis angle, radians wrapped into (-pi, pi]
        float angularVelocity = 0;  // rad/s
        bool onGround = false;
        bool holdsWeapon = false;
    };

    struct Input {
        bool tilt = false;   // deliver a tilt reading this frame
        float tiltX = 0;     // its x (the car turns at 10 rad/s per unit)
        bool fire = false;   // hold button 0
    };

    // Landing level: turn toward this angle (slightly nose down) in the air.
    static constexpr float kLandingAngle = -0.1f;
    static constexpr float kTurnGain = 0.35f;
    static constexpr float kMaxTilt = 0.6f;

    Input decide(const Car& car) const;
};
