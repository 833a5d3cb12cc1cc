/*
 * Checks the rules that push, tilt, brake, lift and spring a car. The worlds have no gravity and
 * no ground, so what moves the car comes from the rules or from the test itself. The rules act
 * straight on the bodies of a built car and remember times between calls, so tests pass rising
 * elapsed times and the order of calls matters. Forces show up as speed after a world step, while
 * changes of position or velocity can be read at once.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "Classes/race/SuspensionSpring.h"
#include "Classes/race/VornCarBodies.h"
#include "Classes/race/VornDriveRules.h"

namespace {

// Radians in one degree, as Box2D takes its angles in radians.
constexpr float kDegree = 0.017453292f;

class DriveRulesTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that; if the car can't be built, rules stays null.
    void build(VornDriveRules::Stats stats = {}, float tabletScale = 1)
    {
        b2BodyDef startDef;
        startDef.position.Set(10, 5);
        b2Body* start = world.CreateBody(&startDef);
        ASSERT_TRUE(car.build(&world, start, false, {}));
        rules = std::make_unique<VornDriveRules>(car, stats, 3.25f, tabletScale);
    }

    void turnChassis(float radians) { car.chassis->SetTransform(car.chassis->GetPosition(), radians); }

    // Declared first so that it is destroyed last: the bodies and joints that the car and the
    // rules point to belong to this world.
    b2World world{b2Vec2(0, 0)};
    VornCarBodies car;
    std::unique_ptr<VornDriveRules> rules;
};

// The size climbs in steps and not in proportion to the gap: 1/30 s and 0.04 s both give 30, and
// doubling the gap from 0.05 s to 0.1 s still gives 35.
TEST(DrivePush, SizeFollowsTheTimeSinceThePreviousPush)
{
    struct Case {
        float since;
        double expected;
    } cases[] = {{1.0f / 60, 15}, {0.025f, 22}, {1.0f / 30, 30}, {0.04f, 30}, {0.05f, 35}, {0.1f, 35}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(VornDriveRules::pushSize(1, c.since), c.expected) << c.since;
    }
}

// The argument is the speed squared, so no root is needed. With these stats a slow car gets (0.6 +
// 0.7) * 4 = 5.2, from 8 upwards it gets 1.3, and from 55 upwards the third stat takes over with
// 0.2 + 0.7 = 0.9. Both limits belong to the faster band.
TEST_F(DriveRulesTest, DriveFactorByChassisSpeed)
{
    build({2, 3, 4, 0});
    struct Case {
        float speedSquared;
        double expected;
    } cases[] = {{0, (3 * 0.2 + 0.7) * 4}, {7.9f, (3 * 0.2 + 0.7) * 4}, {8, 3 * 0.2 + 0.7}, {54.9f, 3 * 0.2 + 0.7},
                 {55, 4 * 0.05 + 0.7}, {900, 4 * 0.05 + 0.7}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(rules->driveFactor(c.speedSquared), c.expected) << c.speedSquared;
    }
}

// At level 0 the push stops at exactly 24 m/s; at level 3 the limit lies between 29.6 and 29.8.
TEST_F(DriveRulesTest, PushOnlyBelowTheTopSpeed)
{
    struct Case {
        int topSpeedLevel;
        float vx;
        bool pushed;
    } cases[] = {{0, 23.9f, true}, {0, 24, false}, {3, 29.6f, true}, {3, 29.8f, false}};
    for (const Case& c : cases) {
        // Each case gets a new world and car, so the push clock starts from the same point each
        // time.
        b2World fresh(b2Vec2(0, 0));
        b2BodyDef startDef;
        startDef.position.Set(10, 5);
        VornCarBodies freshCar;
        ASSERT_TRUE(freshCar.build(&fresh, fresh.CreateBody(&startDef), false, {}));
        VornDriveRules freshRules(freshCar, {c.topSpeedLevel, 0, 0, 0}, 3.25f, 1);
        freshCar.chassis->SetLinearVelocity(b2Vec2(c.vx, 0));
        EXPECT_EQ(freshRules.drive(1) > 0, c.pushed) << c.topSpeedLevel << " " << c.vx;
        // The push clock moves on either way.
        EXPECT_EQ(freshRules.getLastPushTime(), 1);
    }
}

TEST_F(DriveRulesTest, PushMovesTheCarForward)
{
    build();
    // The clock starts at 0, so the gap of 0.1 s gives size 35; the car at rest has factor 0.7 * 4
    // = 2.8, and 2.8 * 35 = 98.
    EXPECT_DOUBLE_EQ(rules->drive(0.1f), (0 * 0.2 + 0.7) * 4 * 35);
    world.Step(1.0f / 60, 16, 6);
    EXPECT_GT(car.chassis->GetLinearVelocity().x, 0);
}

// Angles are brought into one turn before the test: -79 counts as 281 and is pushed, 405 counts as
// 45, and -200 counts as 160 and gets nothing.
TEST_F(DriveRulesTest, NoPushWhenTurnedBetween80And280Degrees)
{
    build();
    struct Case {
        float degrees;
        bool pushed;
    } cases[] = {{0, true}, {79, true}, {81, false}, {180, false}, {279, false}, {281, true}, {-79, true},
                 {360 + 45, true}, {-200, false}};
    float elapsed = 1;
    for (const Case& c : cases) {
        turnChassis(c.degrees * kDegree);
        car.chassis->SetLinearVelocity(b2Vec2(0, 0));
        const float lastPush = rules->getLastPushTime();
        elapsed += 1;
        EXPECT_EQ(rules->drive(elapsed) > 0, c.pushed) << c.degrees;
        // A car turned too far leaves the push clock alone, unlike one at top speed, so its next
        // gap is measured from the last real push.
        EXPECT_EQ(rules->getLastPushTime(), c.pushed ? elapsed : lastPush) << c.degrees;
    }
}

TEST_F(DriveRulesTest, TiltTurnsTheChassisOnlyWithin80Degrees)
{
    build();
    struct Case {
        float degrees;
        float accelerationX;
        bool turned;
    } cases[] = {{0, 0.3f, true}, {79, -0.5f, true}, {81, 0.3f, false}, {-81, 0.3f, false}, {360, 0.2f, true}};
    for (const Case& c : cases) {
        turnChassis(c.degrees * kDegree);
        // No case's tilt gives 7 (0.3 gives 3, -0.5 gives -5), so finding 7 afterwards means the
        // spin was left untouched.
        car.chassis->SetAngularVelocity(7);
        EXPECT_EQ(rules->tilt(c.accelerationX), c.turned) << c.degrees;
        EXPECT_FLOAT_EQ(car.chassis->GetAngularVelocity(), c.turned ? c.accelerationX * 10 : 7) << c.degrees;
    }
}

TEST_F(DriveRulesTest, TiltedCarIsTurnedBackThenLiftedAfterASecond)
{
    build();
    turnChassis(81 * kDegree);
    EXPECT_EQ(rules->checkTilt(0.5f), VornDriveRules::TiltCheck::TurnedBack);
    EXPECT_LT(car.chassis->GetAngularVelocity(), 0);
    // Turning back is spaced out: 0.1 s after the last time is too soon, 0.2 s is enough.
    EXPECT_EQ(rules->checkTilt(0.6f), VornDriveRules::TiltCheck::Waiting);
    EXPECT_EQ(rules->checkTilt(0.7f), VornDriveRules::TiltCheck::TurnedBack);
    const float heightBefore = car.chassis->GetPosition().y;
    // The car has not been found upright yet, so the wait counts from 0 and 1.05 s is more than
    // the second needed.
    EXPECT_EQ(rules->checkTilt(1.05f), VornDriveRules::TiltCheck::Lifted);
    EXPECT_FLOAT_EQ(car.chassis->GetPosition().y, heightBefore + 7.5f);
    // The next lift needs another second upside down.
    EXPECT_EQ(rules->checkTilt(1.3f), VornDriveRules::TiltCheck::TurnedBack);
    EXPECT_EQ(rules->checkTilt(2.1f), VornDriveRules::TiltCheck::Lifted);

    turnChassis(-81 * kDegree);
    // Cleared so that the sign checked below can come only from the new turn, which goes the other
    // way for a negative angle.
    car.chassis->SetAngularVelocity(0);
    EXPECT_EQ(rules->checkTilt(2.5f), VornDriveRules::TiltCheck::TurnedBack);
    EXPECT_GT(car.chassis->GetAngularVelocity(), 0);
}

TEST_F(DriveRulesTest, CarThatMadeAFullLoopIsUpright)
{
    build();
    turnChassis(2 * b2_pi + 0.1f);
    EXPECT_EQ(rules->checkTilt(5), VornDriveRules::TiltCheck::Upright);
    // An upright check sets this clock to the current time, so the one-second wait runs from the
    // last time the car was upright.
    EXPECT_EQ(rules->getTimeUpsideDown(), 5);
    EXPECT_NEAR(rules->chassisAngle(), 0.1f, 1e-5f);
}

TEST(DriveLift, HeightFollowsTabletScaleAndAngleIsWrapped)
{
    for (float scale : {1.0f, 2.0f}) {
        b2World world(b2Vec2(0, 0));
        b2BodyDef startDef;
        startDef.position.Set(10, 5);
        VornCarBodies car;
        ASSERT_TRUE(car.build(&world, world.CreateBody(&startDef), false, {}));
        VornDriveRules rules(car, {}, 3.25f, scale);
        car.chassis->SetTransform(car.chassis->GetPosition(), 2 * b2_pi + 0.5f);
        car.chassis->SetLinearVelocity(b2Vec2(3, -1));
        // A rise of 300 units is 300 / 40 = 7.5 m at scale 1 and 300 / 80 = 3.75 m at scale 2.
        const float metres = 300 / (40 * scale);
        // Copies of the positions, so the lift can't change them.
        const b2Vec2 before[] = {car.chassis->GetPosition(), car.rearWheel->GetPosition(),
                                 car.frontWheel->GetPosition(), car.torso->GetPosition(), car.head->GetPosition()};
        rules.lift();
        const b2Body* bodies[] = {car.chassis, car.rearWheel, car.frontWheel, car.torso, car.head};
        // The five parts must rise by the same amount, or the joints between them would be
        // stretched.
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(bodies[i]->GetPosition().x, before[i].x);
            EXPECT_FLOAT_EQ(bodies[i]->GetPosition().y, before[i].y + metres) << scale;
        }
        EXPECT_NEAR(car.chassis->GetAngle(), 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(car.chassis->GetLinearVelocity().x, 3);
    }
}

TEST_F(DriveRulesTest, StuckCarIsLiftedOnlyAfterItHasMovedOnce)
{
    build();
    // Never moved: never lifted.
    for (float t = 0; t < 10; t += 0.5f) {
        EXPECT_FALSE(rules->checkStuck(t));
    }
    car.chassis->SetLinearVelocity(b2Vec2(0.5f, 0));
    // A speed of 0.5 counts as moving, so the three-second wait starts at 10; 0.4 does not, which
    // makes 13 just too early and 13.1 late enough.
    EXPECT_FALSE(rules->checkStuck(10));
    car.chassis->SetLinearVelocity(b2Vec2(0.4f, 0));
    EXPECT_FALSE(rules->checkStuck(13));
    const float heightBefore = car.chassis->GetPosition().y;
    EXPECT_TRUE(rules->checkStuck(13.1f));
    EXPECT_FLOAT_EQ(car.chassis->GetPosition().y, heightBefore + 7.5f);
    // The lift restarted the wait at 13.1, so 16 is 2.9 s later and 16.2 is 3.1 s later.
    EXPECT_FALSE(rules->checkStuck(16));
    EXPECT_TRUE(rules->checkStuck(16.2f));
}

TEST_F(DriveRulesTest, DownforcePushesBothWheelsDown)
{
    build({0, 0, 0, 3});
    // The fourth stat, 3, gives the factor 1.3. A gap of one second gives -22 * 1.3 = -28.6, and a
    // gap of one frame gives -15 * 1.3 = -19.5.
    EXPECT_FLOAT_EQ(rules->applyDownforce(1), -22 * 1.3f);
    EXPECT_FLOAT_EQ(rules->applyDownforce(1 + 1.0f / 60), -15 * 1.3f);
    EXPECT_FLOAT_EQ(rules->applyDownforce(2), -22 * 1.3f);
    world.Step(1.0f / 60, 16, 6);
    EXPECT_LT(car.rearWheel->GetLinearVelocity().y, 0);
    EXPECT_LT(car.frontWheel->GetLinearVelocity().y, 0);
}

TEST_F(DriveRulesTest, BrakeSlowsTheCarEitherWay)
{
    build();
    for (float vx : {6.0f, -6.0f}) {
        // The parts share one speed, so no joint tugs at the chassis and the slowdown comes from
        // the brake.
        for (b2Body* body : {car.chassis, car.rearWheel, car.frontWheel, car.torso, car.head}) {
            body->SetLinearVelocity(b2Vec2(vx, 0));
        }
        rules->brake();
        world.Step(1.0f / 60, 16, 6);
        EXPECT_LT(std::fabs(car.chassis->GetLinearVelocity().x), 6) << vx;
    }
}

TEST_F(DriveRulesTest, SpringsStiffenAbove10MetresAndBeforeTheStart)
{
    build();
    auto frequencies = [this] {
        return std::make_pair(SuspensionSpring::frequency(car.rearSpring), SuspensionSpring::frequency(car.frontSpring));
    };
    // False stands for a race that has not started, and both springs are then at 25 Hz whatever
    // the height.
    rules->updateSprings(false);
    EXPECT_NEAR(frequencies().first, 25, 1e-3f);
    EXPECT_NEAR(frequencies().second, 25, 1e-3f);
    rules->updateSprings(true);
    // The front spring takes the 3.25 Hz given to the constructor, and the rear one is 0.2 Hz
    // stiffer.
    EXPECT_NEAR(frequencies().first, 3.45f, 1e-3f);
    EXPECT_NEAR(frequencies().second, 3.25f, 1e-3f);
    EXPECT_NEAR(SuspensionSpring::dampingRatio(car.rearSpring), 0.7f, 1e-4f);

    struct Case {
        float headHeight;
        float rearHz;
    } cases[] = {{10.0f, 3.45f}, {10.5f, 25}, {11, 25}, {9, 3.45f}};
    // Exactly 10 m is still soft, and coming down to 9 m softens the spring again, so the height
    // is judged afresh on each call.
    for (const Case& c : cases) {
        car.head->SetTransform(b2Vec2(car.head->GetPosition().x, c.headHeight), 0);
        rules->updateSprings(true);
        EXPECT_NEAR(frequencies().first, c.rearHz, 1e-3f) << c.headHeight;
    }
}

TEST_F(DriveRulesTest, HoldStillStopsTheChassis)
{
    build();
    car.chassis->SetLinearVelocity(b2Vec2(4, 2));
    // Sets the velocity directly, so the result is there without a step.
    rules->holdStill();
    EXPECT_EQ(car.chassis->GetLinearVelocity().x, 0);
    EXPECT_EQ(car.chassis->GetLinearVelocity().y, 0);
}

}  // namespace
