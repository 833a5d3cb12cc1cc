#pragma once

class b2Body;
class b2RevoluteJoint;
class b2WeldJoint;
class b2WheelJoint;
class b2World;

// The physics of one car built around the driver's head: head, torso on a
// weld joint, chassis, two wheels on sprung wheel joints and the torso's
// hinge. Every fixture is in collision group -1, so the parts of one car
// never collide with each other or with other cars.
class VornCarBodies {
public:
    // Sizes from the per-car tables (metres, or tenths of a metre where noted).
    struct Shape {
        float wheelSizeDiff = 0;   // added to the wheel radius 0.4
        float wheelDiff = 0;       // wheel spacing, tenths of a metre each side
        float chassisDiff = 0;     // added to the chassis half-width 1.0
        float driverXDiff = 0;     // chassis and wheels sit this many tenths left of the head
        float springFrequency = 3.25f;
    };

    static constexpr float kHeadRadius = 0.18f;
    static constexpr float kSpringDampingRatio = 0.7f;
    static constexpr float kTorsoLowerLimit = -0.0872665f;
    static constexpr float kTorsoUpperLimit = 0.2617994f;

    // Local car: the level body becomes the head (forced dynamic, free to turn).
    // Ghost: a new head body is made at the level body's place. Answers false
    // when the level body or world is missing.
    bool build(b2World* world, b2Body* levelBody, bool isGhost, const Shape& shape);

    b2Body* head = nullptr;
    b2Body* torso = nullptr;
    b2Body* chassis = nullptr;
    b2Body* rearWheel = nullptr;
    b2Body* frontWheel = nullptr;
    b2WeldJoint* neck = nullptr;
    b2WheelJoint* rearSpring = nullptr;
    b2WheelJoint* frontSpring = nullptr;
    b2RevoluteJoint* torsoJoint = nullptr;

private:
    b2Body* makeHead(b2World* world, b2Body* levelBody, bool isGhost);
    static b2Body* makeBody(b2World* world, float x, float y, float angle, bool sleepAllowed);
    b2WheelJoint* makeSpring(b2World* world, b2Body* wheel, float frequencyHz);
};
