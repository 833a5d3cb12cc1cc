#pragma once

#include "Classes/race/VornCarBodies.h"

// The physics of driving the local car: the automatic drive push with its
// speed limit, downforce, tilt, the righting impulses and the recovery lift,
// the stuck rule, braking after the finish and the suspension's stiffening.
// Clocks are seconds of the vehicle's running clock, handed in by the caller.
// Angles used for tilt, the upright test and recovery are wrapped into
// (-pi, pi], so a car that made a full loop counts as upright again.
class VornDriveRules {
public:
    // Upgrade levels from the shop tables (0-6; cars 17 and 18 add their bonus before).
    struct Stats {
        int topSpeed = 0;
        int acceleration = 0;
        int traction = 0;
        int gravity = 0;
    };

    enum class TiltCheck { Upright, Lifted, TurnedBack, Waiting };

    static constexpr float kTiltLimit = 1.3962634f;      // 80 degrees
    static constexpr float kTurnBackImpulse = 10;
    static constexpr float kTurnBackInterval = 0.15f;
    static constexpr float kUpsideDownSeconds = 1;
    static constexpr float kLiftPoints = 300;
    static constexpr float kStuckSpeed = 0.5f;
    static constexpr float kStuckSeconds = 3;
    static constexpr float kStiffSpringHz = 25;
    static constexpr float kSpringSwitchHeight = 10;
    static constexpr float kRaceGravity = -16.5f;

    VornDriveRules(const VornCarBodies& car, const Stats& stats, float springFrequency, float tabletScale);

    static float wrapAngle(float radians);
    float chassisAngle() const;

    // Before the start: the chassis is held still.
    void holdStill();
    // Rights a tilted car: answers Upright when the frame goes on.
    TiltCheck checkTilt(float elapsed);
    // The drive factor for the chassis speed (squared length of its velocity).
    double driveFactor(float speedSquared) const;
    // The push size for the time since the last push.
    static double pushSize(double factor, float sinceLastPush);
    // One drive step on the ground; answers the force applied (0 for none).
    float drive(float elapsed);
    float topSpeed() const { return stats_.topSpeed * 1.9f + 24; }
    // Downforce on both wheels; answers the vertical force on each.
    float applyDownforce(float elapsed);
    // Tilt: the chassis turns at acceleration x times 10 rad/s within +-80 degrees.
    bool tilt(float accelerationX);
    // After the finish or a knock-out: brakes toward standing.
    void brake();
    // Lifts the car when it has not moved forward for 3 s (after it first
    // moved past 3 s into the run); answers true when it lifted.
    bool checkStuck(float elapsed);
    // Moves chassis, wheels, torso and head up by 300 points, angle wrapped.
    void lift();
    float liftMetres() const { return kLiftPoints / (40 * tabletScale_); }
    // Stiff springs above 10 m or before the start, soft ones on the ground.
    void updateSprings(bool thrustEnabled);

    float getLastPushTime() const { return lastPushTime_; }
    float getLastMovingTime() const { return lastMovingTime_; }
    float getTimeUpsideDown() const { return timeUpsideDown_; }
    void setTimeUpsideDown(float time) { timeUpsideDown_ = time; }
    float getLastImpulse() const { return lastImpulse_; }
    void setLastImpulse(float time) { lastImpulse_ = time; }
    float getSpringFrequency() const { return springFrequency_; }

private:
    void applyTurnedForce(float fx, float fy, float localX);
    void liftBody(b2Body* body, float metres);

    VornCarBodies car_;
    Stats stats_;
    float springFrequency_;
    float tabletScale_;
    float lastPushTime_ = 0;
    float lastGravityPushTime_ = 0;
    float lastMovingTime_ = 0;
    float timeUpsideDown_ = 0;
    float lastImpulse_ = 0;
};
