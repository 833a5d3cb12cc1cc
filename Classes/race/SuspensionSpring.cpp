/*
 * Translates between the way a spring is described, as a frequency and a damping ratio, and the
 * stiffness and damping a wheel joint stores. The conversions share effectiveMass, so what
 * setSpring writes reads back through frequency and dampingRatio while the bodies keep their
 * masses and geometry. Nothing is cached: each call works from the joint's bodies as they are.
 */
#include "Classes/race/SuspensionSpring.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// Rotational inertia about the centre of mass (the library answers it about the body origin).
float centralInertia(const b2Body* body)
{
    if (body->GetType() != b2_dynamicBody) {
        return 0;
    }
    const b2Vec2 centre = body->GetLocalCenter();
    // GetInertia includes mass times the squared distance from origin to centre, so that part
    // comes off: 2 kg with its centre 0.5 m away loses 0.5.
    return body->GetInertia() - body->GetMass() * b2Dot(centre, centre);
}

}  // namespace

float SuspensionSpring::effectiveMass(b2WheelJoint* joint)
{
    if (!joint) {
        return 0;
    }
    const b2Body* bodyA = joint->GetBodyA();
    const b2Body* bodyB = joint->GetBodyB();
    const float invMassA = bodyA->GetType() == b2_dynamicBody ? 1.0f / bodyA->GetMass() : 0.0f;
    const float invMassB = bodyB->GetType() == b2_dynamicBody ? 1.0f / bodyB->GetMass() : 0.0f;
    const float inertiaA = centralInertia(bodyA);
    const float inertiaB = centralInertia(bodyB);
    // A body with fixed rotation has no inertia about its centre; its inverse stays 0, so it adds
    // no turning term.
    const float invInertiaA = inertiaA > 0 ? 1.0f / inertiaA : 0.0f;
    const float invInertiaB = inertiaB > 0 ? 1.0f / inertiaB : 0.0f;

    const b2Vec2 axis = bodyA->GetWorldVector(joint->GetLocalAxisA());
    const b2Vec2 anchorB = joint->GetAnchorB();
    const b2Vec2 armA = anchorB - bodyA->GetWorldCenter();
    const b2Vec2 armB = anchorB - bodyB->GetWorldCenter();
    const float leverA = b2Cross(armA, axis);
    const float leverB = b2Cross(armB, axis);

    const float invMass = invMassA + invMassB + invInertiaA * leverA * leverA + invInertiaB * leverB * leverB;
    return invMass > 0 ? 1.0f / invMass : 0.0f;
}

void SuspensionSpring::setSpring(b2WheelJoint* joint, float frequencyHz, float dampingRatio)
{
    if (!joint) {
        return;
    }
    const float mass = effectiveMass(joint);
    // For 2 kg at 1 Hz with ratio 0.7, omega is 6.28, stiffness about 79 and damping about 17.6.
    const float omega = 2 * kPi * frequencyHz;
    joint->SetStiffness(mass * omega * omega);
    joint->SetDamping(2 * mass * dampingRatio * omega);
}

float SuspensionSpring::frequency(b2WheelJoint* joint)
{
    const float mass = effectiveMass(joint);
    // Guards the division and the root; a joint without stiffness reads as 0 Hz.
    if (mass <= 0 || joint->GetStiffness() <= 0) {
        return 0;
    }
    return std::sqrt(joint->GetStiffness() / mass) / (2 * kPi);
}

float SuspensionSpring::dampingRatio(b2WheelJoint* joint)
{
    const float mass = effectiveMass(joint);
    if (mass <= 0 || joint->GetStiffness() <= 0) {
        return 0;
    }
    const float omega = std::sqrt(joint->GetStiffness() / mass);
    return joint->GetDamping() / (2 * mass * omega);
}
