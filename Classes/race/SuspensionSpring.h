#pragma once

class b2WheelJoint;

// Wheel-joint springs given as a frequency (Hz) and a damping ratio. The
// physics library takes a stiffness and a damping coefficient instead; they
// are derived with the joint's effective mass along its suspension axis,
//   1 / (mA + mB + iA (cross(pB - cA, axis))^2 + iB (cross(rB, axis))^2),
// the mass the soft constraint itself works with, so a spring keeps the
// response its frequency describes. The axis is used as the joint keeps it
// (it need not be a unit vector). Travel along the axis does not change this
// mass, so it is computed from the joint's current pose.
class SuspensionSpring {
public:
    static constexpr float kPi = 3.14159265358979f;

    // Effective mass (kg) along the joint's axis; 0 when neither body can move.
    static float effectiveMass(b2WheelJoint* joint);
    // Sets stiffness and damping from a frequency and a damping ratio.
    static void setSpring(b2WheelJoint* joint, float frequencyHz, float dampingRatio);
    // The frequency and damping ratio the joint's stiffness and damping stand for.
    static float frequency(b2WheelJoint* joint);
    static float dampingRatio(b2WheelJoint* joint);
};
