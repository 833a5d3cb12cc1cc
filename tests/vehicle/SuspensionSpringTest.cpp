/*
 * Checks that a suspension spring gets the stiffness and damping that make it swing at the
 * requested frequency. One group builds whole cars and compares their springs with an effective
 * mass worked out here by hand. The other measures the swing itself, by letting a single wheel go
 * and timing it, and covers a joint on which nothing can move.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "Classes/race/SuspensionSpring.h"
#include "Classes/race/VornCarBodies.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

struct CarCase {
    float chassisDiff;
    float wheelDiff;
    float wheelSizeDiff;
    float driverXDiff;
};

class CarSuspension : public ::testing::TestWithParam<CarCase> {
protected:
    b2World world{b2Vec2(0, -16.5f)};
};

// The effective mass along the suspension axis, worked out from the car's
// sizes: chassis box (half-width d + 1, half-height 0.1, density 1 / (2d + 1)),
// wheel disc (radius b + 0.4, density 1.2) and the wheel's lever about the
// chassis centre across the axis (0, 1.4).
float expectedEffectiveMass(const CarCase& c, float wheelOffsetX)
{
    // For a car with all differences at 0 the chassis weighs 0.4 and the wheel about 0.603. A
    // wheel 1 m out has a lever of 1.4, which brings the effective mass down from about 0.24 to
    // 0.053, so the turning of the chassis counts for most of the result.
    const float halfWidth = c.chassisDiff + 1.0f;
    const float halfHeight = 0.1f;
    const float chassisMass = 4 * halfWidth * halfHeight / (2 * c.chassisDiff + 1);
    const float chassisInertia = chassisMass * (halfWidth * halfWidth + halfHeight * halfHeight) / 3;
    const float radius = c.wheelSizeDiff + 0.4f;
    const float wheelMass = 1.2f * b2_pi * radius * radius;
    const float lever = wheelOffsetX * 1.4f;
    return 1 / (1 / chassisMass + 1 / wheelMass + lever * lever / chassisInertia);
}

TEST_P(CarSuspension, StiffnessAndDampingFollowTheEffectiveMassAlongTheAxis)
{
    const CarCase& c = GetParam();
    b2BodyDef startDef;
    startDef.position.Set(10, 5);
    b2Body* start = world.CreateBody(&startDef);
    VornCarBodies car;
    // The sizes go in as wheel size, wheel, chassis, driver, which is not the order of the fields
    // in CarCase.
    ASSERT_TRUE(car.build(&world, start, false, {c.wheelSizeDiff, c.wheelDiff, c.chassisDiff, c.driverXDiff, 3.25f}));

    for (b2WheelJoint* spring : {car.rearSpring, car.frontSpring}) {
        const float offset = spring->GetBodyB()->GetPosition().x - car.chassis->GetPosition().x;
        const float mass = expectedEffectiveMass(c, offset);
        // Stiffness is mass times omega squared and damping is 2 times mass, ratio and omega. With
        // omega about 20.4 and a mass of 0.053 that gives a stiffness of about 22 and a damping of
        // about 1.5.
        const float omega = kTwoPi * 3.25f;
        EXPECT_NEAR(spring->GetStiffness(), mass * omega * omega, 1e-3f * mass * omega * omega);
        EXPECT_NEAR(spring->GetDamping(), 2 * mass * 0.7f * omega, 1e-3f * mass * omega);
        EXPECT_NEAR(SuspensionSpring::frequency(spring), 3.25f, 1e-3f);
        EXPECT_NEAR(SuspensionSpring::dampingRatio(spring), 0.7f, 1e-3f);

        // The library's own conversion takes another mass and comes out much stiffer.
        float libraryStiffness = 0;
        float libraryDamping = 0;
        // b2LinearStiffness uses the reduced mass of the two bodies and leaves out the lever,
        // about 0.24 in the example above.
        b2LinearStiffness(libraryStiffness, libraryDamping, 3.25f, 0.7f, spring->GetBodyA(), spring->GetBodyB());
        EXPECT_GT(libraryStiffness, 2 * spring->GetStiffness());
    }
}

// The driver's offset has no part in the expected mass, so values such as 18 and -2 show that it
// does not affect the springs.
INSTANTIATE_TEST_SUITE_P(Cars, CarSuspension,
                         ::testing::Values(CarCase{0, 0, 0, 0}, CarCase{1.25f, 5.5f, 0, 18},
                                           CarCase{0.5f, 2, 0, -2}, CarCase{1, 5, 0.1f, 3}));

// One wheel on a spring to a fixed frame, no gravity: released from a
// displacement it swings at the frequency the spring was given.
float measuredFrequency(float frequencyHz, float dampingRatio, float* firstPeakRatio)
{
    b2World world(b2Vec2(0, 0));
    b2BodyDef frameDef;
    b2Body* frame = world.CreateBody(&frameDef);
    b2BodyDef wheelDef;
    wheelDef.type = b2_dynamicBody;
    wheelDef.position.Set(0, 0);
    // A sleeping wheel would stop the swing.
    wheelDef.allowSleep = false;
    b2Body* wheel = world.CreateBody(&wheelDef);
    b2CircleShape disc;
    disc.m_radius = 0.4f;
    b2FixtureDef fixture;
    fixture.shape = &disc;
    fixture.density = 1.2f;
    wheel->CreateFixture(&fixture);

    b2WheelJointDef def;
    def.Initialize(frame, wheel, b2Vec2(0, 0), b2Vec2(0, 1));
    b2WheelJoint* joint = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
    SuspensionSpring::setSpring(joint, frequencyHz, dampingRatio);
    // Moved after the joint was made at rest, so the joint starts with a translation of 0.1.
    wheel->SetTransform(b2Vec2(0, 0.1f), 0);

    // At 25 Hz one swing is 80 steps, so a crossing that is one step late costs 1.25 percent,
    // within the 2 percent allowed. The 4000 steps cover two seconds.
    const float dt = 1.0f / 2000;
    std::vector<float> upCrossings;
    float previous = joint->GetJointTranslation();
    // The first trough is the deepest, because the swing loses height from then on.
    float lowest = 0;
    for (int i = 1; i <= 4000 && upCrossings.size() < 3; ++i) {
        world.Step(dt, 8, 3);
        const float now = joint->GetJointTranslation();
        lowest = std::min(lowest, now);
        // Released from above, the wheel first comes up through zero after three quarters of a
        // swing and again one full swing later.
        if (previous < 0 && now >= 0) {
            upCrossings.push_back(i * dt);
        }
        previous = now;
    }
    *firstPeakRatio = -lowest / 0.1f;
    // Too few crossings give 0, which fails the caller's comparison.
    if (upCrossings.size() < 2) {
        return 0;
    }
    return 1 / (upCrossings[1] - upCrossings[0]);
}

TEST(SuspensionResponse, UndampedSpringSwingsAtItsFrequency)
{
    for (float hz : {3.25f, 3.45f, 25.0f}) {
        float overshoot = 0;
        EXPECT_NEAR(measuredFrequency(hz, 0, &overshoot), hz, 0.02f * hz) << hz << " Hz";
        // The implicit step loses a little energy per step, more at high frequencies.
        EXPECT_NEAR(overshoot, 1.0f, hz < 10 ? 0.05f : 0.15f);
    }
}

TEST(SuspensionResponse, DampingRatioSetsTheOvershoot)
{
    // A damped swing overshoots by exp(-zeta pi / sqrt(1 - zeta^2)).
    for (float zeta : {0.1f, 0.3f}) {
        float overshoot = 0;
        // For a ratio of 0.3 this is about 3.10 Hz, with an overshoot of about 0.37.
        const float dampedHz = 3.25f * std::sqrt(1 - zeta * zeta);
        EXPECT_NEAR(measuredFrequency(3.25f, zeta, &overshoot), dampedHz, 0.02f * dampedHz);
        EXPECT_NEAR(overshoot, std::exp(-zeta * b2_pi / std::sqrt(1 - zeta * zeta)), 0.03f) << zeta;
    }
}

TEST(SuspensionResponse, JointWithoutMovingBodiesHasNoMass)
{
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    b2Body* a = world.CreateBody(&def);
    b2Body* b = world.CreateBody(&def);
    b2WheelJointDef jointDef;
    jointDef.Initialize(a, b, b2Vec2(0, 0), b2Vec2(0, 1));
    b2WheelJoint* joint = static_cast<b2WheelJoint*>(world.CreateJoint(&jointDef));
    SuspensionSpring::setSpring(joint, 3, 0.7f);
    EXPECT_EQ(SuspensionSpring::effectiveMass(joint), 0);
    EXPECT_EQ(joint->GetStiffness(), 0);
    // Zero stiffness over zero mass would give NaN, which never equals 0, so this case needs its
    // own answer.
    EXPECT_EQ(SuspensionSpring::frequency(joint), 0);
}

}  // namespace
