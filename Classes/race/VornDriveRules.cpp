/*
 * Applies the forces, impulses and moves that drive a built car. Each rule takes the running clock
 * and compares it with its own stored time, so the rules are independent of each other except that
 * checkTilt and checkStuck both recover the car through lift. Callers must hand in the same
 * steadily rising clock throughout. The bodies are reached through copied pointers, so they have
 * to exist before construction and outlive this object.
 */
#include "Classes/race/VornDriveRules.h"

#include <box2d/box2d.h>

#include <cmath>
#include <initializer_list>

#include "Classes/race/SuspensionSpring.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

VornDriveRules::VornDriveRules(const VornCarBodies& car, const Stats& stats, float springFrequency,
                               float tabletScale)
    : car_(car), stats_(stats), springFrequency_(springFrequency), tabletScale_(tabletScale > 0 ? tabletScale : 1)
{
}

float VornDriveRules::wrapAngle(float radians)
{
    // The remainder keeps the sign and lies within one turn of zero, so a single correction is
    // enough: 3.5 becomes about -2.78, and exactly -pi becomes pi.
    float wrapped = std::fmod(radians, 2 * kPi);
    if (wrapped > kPi) {
        wrapped -= 2 * kPi;
    } else if (wrapped <= -kPi) {
        wrapped += 2 * kPi;
    }
    return wrapped;
}

float VornDriveRules::chassisAngle() const
{
    return wrapAngle(car_.chassis->GetAngle());
}

void VornDriveRules::holdStill()
{
    // Only travel is stopped; the chassis may still rotate.
    car_.chassis->SetLinearVelocity(b2Vec2(0, 0));
}

VornDriveRules::TiltCheck VornDriveRules::checkTilt(float elapsed)
{
    const float angle = chassisAngle();
    if (angle <= kTiltLimit && angle >= -kTiltLimit) {
        // Refreshed on every upright check, so the one-second limit runs from the last upright
        // moment or the last lift.
        timeUpsideDown_ = elapsed;
        return TiltCheck::Upright;
    }
    if (elapsed - timeUpsideDown_ > kUpsideDownSeconds) {
        timeUpsideDown_ = elapsed;
        lift();
        return TiltCheck::Lifted;
    }
    if (elapsed - lastImpulse_ > kTurnBackInterval) {
        car_.chassis->SetAwake(true);
        // The impulse opposes the sign of the wrapped angle, which turns the car back the shorter
        // way.
        car_.chassis->ApplyAngularImpulse(angle > 0 ? -kTurnBackImpulse : kTurnBackImpulse, true);
        lastImpulse_ = elapsed;
        return TiltCheck::TurnedBack;
    }
    return TiltCheck::Waiting;
}

double VornDriveRules::driveFactor(float speedSquared) const
{
    const double launch = stats_.acceleration * 0.2 + 0.7;
    // The limits are squared speeds, about 2.8 and 7.4 m/s. Acceleration level 3 gives 1.3, so 5.2
    // below the first limit and 1.3 up to the second; above that only traction counts.
    if (speedSquared < 8) {
        return launch * 4;
    }
    if (speedSquared < 55) {
        return launch;
    }
    return stats_.traction * 0.05 + 0.7;
}

double VornDriveRules::pushSize(double factor, float sinceLastPush)
{
    // Longer gaps between pushes give larger ones: a factor of 1.3 yields 19.5 at 1/60 s and 39 at
    // 0.04 s, and the multiplier stops growing at 35.
    if (sinceLastPush < 0.02f) {
        return factor * 15;
    }
    if (sinceLastPush < 0.03f) {
        return factor * 22;
    }
    if (sinceLastPush < 0.05f) {
        return factor * 30;
    }
    return factor * 35;
}

float VornDriveRules::drive(float elapsed)
{
    const b2Vec2 v = car_.chassis->GetLinearVelocity();
    const double factor = driveFactor(v.x * v.x + v.y * v.y);

    float degrees = car_.chassis->GetAngle() * kDegreesPerRadian;
    degrees = std::fmod(degrees, 360.0f);
    // Moves the angle into (0, 360], so -30 becomes 330 and level reads as 360, both outside the
    // band where the push is refused.
    if (degrees <= 0) {
        degrees += 360;
    }
    if (degrees >= 80 && degrees <= 280) {
        // The push time is not updated here, so the first push after a long tilt uses the largest
        // multiplier.
        return 0;
    }
    float force = 0;
    if (v.x < topSpeed()) {
        force = static_cast<float>(pushSize(factor, elapsed - lastPushTime_));
        applyTurnedForce(force, -2.5f, -2);
    }
    lastPushTime_ = elapsed;
    return force;
}

float VornDriveRules::applyDownforce(float elapsed)
{
    // At gravity level 3 a short gap gives -15 * 1.3 = -19.5 per wheel, a longer one -28.6.
    const float base = elapsed - lastGravityPushTime_ < 0.02f ? -15.0f : -22.0f;
    const float down = base * (1 + 0.1f * stats_.gravity);
    for (b2Body* wheel : {car_.rearWheel, car_.frontWheel}) {
        if (wheel->GetType() == b2_dynamicBody) {
            wheel->ApplyForce(b2Vec2(2, down), wheel->GetPosition(), true);
        }
    }
    lastGravityPushTime_ = elapsed;
    return down;
}

bool VornDriveRules::tilt(float accelerationX)
{
    const float angle = chassisAngle();
    // Beyond 80 degrees the player's tilt is refused and checkTilt does the righting.
    if (angle > kTiltLimit || angle < -kTiltLimit) {
        return false;
    }
    const float spin = accelerationX * 10;
    if (spin != 0) {
        car_.chassis->SetAwake(true);
    }
    // The rate is set, not added, so a zero reading stops the spin.
    car_.chassis->SetAngularVelocity(spin);
    return true;
}

void VornDriveRules::brake()
{
    const float vx = car_.chassis->GetLinearVelocity().x;
    if (vx > 0.1f) {
        applyTurnedForce(-50, 2.5f, 2);
    } else if (vx < -0.1f) {
        applyTurnedForce(50, -2.5f, -2);
    }
}

bool VornDriveRules::checkStuck(float elapsed)
{
    // Only forward speed counts; a car rolling backwards is treated as stuck.
    if (car_.chassis->GetLinearVelocity().x >= kStuckSpeed) {
        lastMovingTime_ = elapsed;
        return false;
    }
    if (lastMovingTime_ > kStuckSeconds && elapsed - lastMovingTime_ > kStuckSeconds) {
        lift();
        lastMovingTime_ = elapsed;
        return true;
    }
    return false;
}

void VornDriveRules::lift()
{
    const float metres = liftMetres();
    // All five bodies rise by the same distance so the joints are not stretched: 7.5 m at scale 1,
    // 3.75 m at scale 2.
    for (b2Body* body : {car_.chassis, car_.rearWheel, car_.frontWheel, car_.torso, car_.head}) {
        liftBody(body, metres);
    }
}

void VornDriveRules::updateSprings(bool thrustEnabled)
{
    const float height = car_.head->GetPosition().y;
    // The rear spring's own frequency tells which setting is active, so the joints are rewritten
    // only on a change. This relies on the soft frequency staying below 10 Hz.
    const float rearHz = SuspensionSpring::frequency(car_.rearSpring);
    if ((height > kSpringSwitchHeight || !thrustEnabled) && rearHz < 10) {
        SuspensionSpring::setSpring(car_.rearSpring, kStiffSpringHz, VornCarBodies::kSpringDampingRatio);
        SuspensionSpring::setSpring(car_.frontSpring, kStiffSpringHz, VornCarBodies::kSpringDampingRatio);
    } else if (height <= kSpringSwitchHeight && thrustEnabled && rearHz > 10) {
        // Once switched back, the rear is 0.2 Hz stiffer than the front, for example 3.45 against
        // 3.25.
        SuspensionSpring::setSpring(car_.rearSpring, static_cast<float>(double(springFrequency_) + 0.2),
                                    VornCarBodies::kSpringDampingRatio);
        SuspensionSpring::setSpring(car_.frontSpring, springFrequency_, VornCarBodies::kSpringDampingRatio);
    }
}

void VornDriveRules::applyTurnedForce(float fx, float fy, float localX)
{
    b2Body* chassis = car_.chassis;
    const b2Vec2 force = chassis->GetWorldVector(b2Vec2(fx, fy));
    chassis->ApplyForce(force, chassis->GetWorldPoint(b2Vec2(localX, 0)), true);
}

void VornDriveRules::liftBody(b2Body* body, float metres)
{
    if (!body) {
        return;
    }
    const b2Vec2 at = body->GetPosition();
    body->SetTransform(b2Vec2(at.x, at.y + metres), wrapAngle(body->GetAngle()));
}
