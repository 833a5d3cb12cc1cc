/*
 * Builds cars in a bare Box2D world and checks where their bodies, joints and springs end up, then
 * checks the bonuses of two cars. A start body goes into build together with the ghost flag and a
 * shape read from the car tables. The local car turns that start body into its head, while a ghost
 * gets a new head in the same place. No step is run, so positions are exactly those that build
 * gave.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "Classes/app/VornShopTables.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/VornCarBodies.h"

namespace {

// What build should produce for one car of the tables; lengths are in metres.
struct CarGeometry {
    int car;
    float chassisOffsetX;  // chassis centre from the head (m)
    float halfWidth;
    float density;
};

// The TEST_F cases share this fixture but must not call GetParam, which has no value outside
// TEST_P.
class CarBodies : public ::testing::TestWithParam<CarGeometry> {
protected:
    b2Body* startBody(b2BodyType type, bool fixedRotation)
    {
        b2BodyDef def;
        def.type = type;
        def.fixedRotation = fixedRotation;
        // The expected positions below are offsets from this point.
        def.position.Set(10, 5);
        return world.CreateBody(&def);
    }

    VornCarBodies::Shape shapeOf(int car) const
    {
        VornCarBodies::Shape shape;
        shape.wheelDiff = HeroVorn::wheelDiffs[car];
        shape.chassisDiff = HeroVorn::chassisDiffs[car];
        shape.driverXDiff = HeroVorn::driverXDiff[car];
        return shape;
    }

    b2World world{b2Vec2(0, -16.5f)};
};

TEST_P(CarBodies, ChassisPlacedAndSizedFromTheCarTables)
{
    const CarGeometry& c = GetParam();
    VornCarBodies car;
    ASSERT_TRUE(car.build(&world, startBody(b2_staticBody, true), false, shapeOf(c.car)));
    EXPECT_NEAR(car.chassis->GetPosition().x - 10, c.chassisOffsetX, 1e-4f);
    // The chassis hangs 0.65 m below the head for each car tested, so its centre is at y 4.35.
    EXPECT_NEAR(car.chassis->GetPosition().y, 5 - 0.65f, 1e-4f);
    const b2Fixture* chassisFixture = car.chassis->GetFixtureList();
    const b2AABB box = chassisFixture->GetAABB(0);
    // Box2D grows a polygon's bounds by its skin radius on each side, so a half width of 2.25
    // reads as 2.25 + b2_polygonRadius.
    EXPECT_NEAR((box.upperBound.x - box.lowerBound.x) / 2, c.halfWidth + b2_polygonRadius, 1e-3f);
    EXPECT_NEAR(chassisFixture->GetDensity(), c.density, 1e-6f);
    // The parts of one car never collide with each other.
    for (b2Body* body : {car.head, car.torso, car.chassis, car.rearWheel, car.frontWheel}) {
        EXPECT_EQ(body->GetFixtureList()->GetFilterData().groupIndex, -1);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, CarBodies,
                         ::testing::Values(CarGeometry{0, 0.23f, 1, 1}, CarGeometry{5, -1.57f, 2.25f, 1 / 3.5f},
                                           CarGeometry{15, 0.43f, 1.5f, 0.5f}));

TEST_F(CarBodies, StartBodyBecomesAFreeMovingHead)
{
    // Static and with fixed rotation on purpose, so the checks below show that build changes both.
    b2Body* start = startBody(b2_staticBody, true);
    VornCarBodies car;
    ASSERT_TRUE(car.build(&world, start, false, shapeOf(0)));
    EXPECT_EQ(car.head, start);
    EXPECT_EQ(start->GetType(), b2_dynamicBody);
    EXPECT_FALSE(start->IsFixedRotation());
    // With sleeping off, Box2D goes on simulating the head even when it is at rest.
    EXPECT_FALSE(start->IsSleepingAllowed());
}

TEST_F(CarBodies, GhostGetsItsOwnHeadAtTheStart)
{
    b2Body* start = startBody(b2_dynamicBody, false);
    VornCarBodies ghost;
    ASSERT_TRUE(ghost.build(&world, start, true, shapeOf(0)));
    EXPECT_NE(ghost.head, start);
    EXPECT_FLOAT_EQ(ghost.head->GetPosition().x, 10);
    EXPECT_FLOAT_EQ(ghost.head->GetPosition().y, 5);
}

TEST_F(CarBodies, WheelsAndTorsoHinge)
{
    VornCarBodies car;
    ASSERT_TRUE(car.build(&world, startBody(b2_dynamicBody, false), false, shapeOf(1)));
    // Car 1: wheel spacing 2.5 tenths each side, driver 2 tenths.
    EXPECT_NEAR(car.rearWheel->GetPosition().x, 10 + ((1 - 2) - 8 - 2.5f) * 0.1f, 1e-4f);
    // The rear wheel is at -1 - 8 - 2.5 = -11.5 tenths, so x = 8.85, and the front one at -1 + 10
    // + 2.5 = 11.5 tenths, so x = 11.15.
    EXPECT_NEAR(car.frontWheel->GetPosition().x, 10 + ((1 - 2) + 10 + 2.5f) * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(car.rearWheel->GetFixtureList()->GetShape()->m_radius, 0.4f);
    EXPECT_TRUE(car.torsoJoint->IsLimitEnabled());
    EXPECT_FLOAT_EQ(car.torsoJoint->GetLowerLimit(), VornCarBodies::kTorsoLowerLimit);
    EXPECT_FLOAT_EQ(car.torsoJoint->GetUpperLimit(), VornCarBodies::kTorsoUpperLimit);
    EXPECT_EQ(car.rearSpring->GetBodyA(), car.chassis);
    // The axis keeps its length of 1.4 and is not shortened to a unit vector.
    EXPECT_FLOAT_EQ(car.rearSpring->GetLocalAxisA().y, 1.4f);
}

TEST(CarStats, CarsSeventeenAndEighteenAddTheirBonus)
{
    const VornDriveRules::Stats base = HeroVorn::statsFor(16, 0);
    const VornDriveRules::Stats seventeen = HeroVorn::statsFor(17, 0);
    const VornDriveRules::Stats eighteen = HeroVorn::statsFor(18, 0);
    EXPECT_EQ(seventeen.topSpeed, VornShopTables::carTopSpeedStats[17] + 1);
    // All three cars use wheel 0, so equal traction here shows that car 17's bonus goes to top
    // speed and leaves traction alone.
    EXPECT_EQ(seventeen.traction, base.traction);
    EXPECT_EQ(eighteen.acceleration, VornShopTables::carAccelStats[18] + 1);
    EXPECT_EQ(eighteen.traction, VornShopTables::tractionStats[0] + 1);
    // Ids outside the tables fall back to the first car and wheel.
    EXPECT_EQ(HeroVorn::validCar(19), 0);
    EXPECT_EQ(HeroVorn::validCar(-1), 0);
    EXPECT_EQ(HeroVorn::validWheel(18), 0);
}

}  // namespace
