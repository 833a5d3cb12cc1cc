/*
 * Runs CameraFollow without a race: a plain node stands in for the layer, another for the car, and
 * the tests call step themselves. Speed decides whether the camera zooms out or in, the car's
 * position decides where the layer goes, and the ground flag drives the air timer. Zoom moves
 * along a timed ramp, so tests that need a settled scale of 1 first drive at speed 0 for two
 * seconds.
 */
#include <gtest/gtest.h>

#include "Classes/race/CameraFollow.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "tests/support/EngineTestRig.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Scale change of one frame of a ramp: a switch takes effect in the frame it happens.
constexpr float kOneFrameOfRamp = 0.55f / 3 * kFrame + 1e-4f;
// Far larger than the 480 x 320 window, so the camera is free to move; a rectangle of window size
// would make it stand still.
const engine::Rect kTrackRect(0, 0, 49848, 1712);

}  // namespace

// The camera stepped by hand on a layer, the speed fed before every frame
// as the race does.
class CameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = engine::Node::create();
        car = engine::Node::create();
        camera = CameraFollow::actionWithTarget(car.get(), kTrackRect);
        ASSERT_TRUE(camera);
        camera->startWithTarget(layer.get());
    }

    // Rounds to the nearest whole frame, since the cast alone would cut 89.99 down to 89; 1.5 s
    // gives 90 frames. The speed is set again in each pass because a step lowers it.
    void drive(float speed, float seconds)
    {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            camera->setVelocityMag(speed);
            camera->step(kFrame);
        }
    }

    testing_support::EngineTestRig rig;
    engine::RefPtr<engine::Node> layer;
    engine::RefPtr<engine::Node> car;
    engine::RefPtr<CameraFollow> camera;
};

TEST_F(CameraFollowTest, StartsZoomedInFromTheMiddleOfARamp)
{
    // Halfway along the ramp: 1 - 0.55 / 2 = 0.725. That leaves half of the three seconds, which
    // is why 1.5 s at rest brings the scale to 1.
    EXPECT_FLOAT_EQ(camera->currentScale(), 0.725f);
    drive(0, 1.5f);
    EXPECT_NEAR(layer->getScale(), 1, 1e-3);
}

TEST_F(CameraFollowTest, FastCarZoomsOutOverThreeSecondsAndBackFromMidRamp)
{
    drive(0, 2);
    ASSERT_FLOAT_EQ(layer->getScale(), 1);
    // The switch frame starts the ramp at clock 0.
    drive(9.5f, 1.5f + kFrame);
    EXPECT_TRUE(camera->isZoomedOut());
    EXPECT_NEAR(layer->getScale(), 0.725f, 2e-3);
    drive(7, kFrame);
    EXPECT_FALSE(camera->isZoomedOut());
    // Turning back starts from the scale reached so far. A jump to either end of the ramp would
    // miss 0.725 by far more than the one frame of change allowed here.
    EXPECT_NEAR(layer->getScale(), 0.725f, kOneFrameOfRamp);
    drive(7, 1.5f - kFrame);
    EXPECT_LT(layer->getScale(), 1);
    // A further 1.5 s from the switch, plus the frame the switch took.
    drive(7, 2 * kFrame);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

TEST_F(CameraFollowTest, FullRampReachesTheWidestZoom)
{
    drive(0, 2);
    drive(9.5f, 1 + kFrame);
    EXPECT_NEAR(layer->getScale(), 1 - 0.55f / 3, 1e-4);
    // Together with the second before it this runs past the three seconds of the ramp, so the
    // exact match also shows that the scale stops at its end.
    drive(9.5f, 2.1f);
    EXPECT_FLOAT_EQ(layer->getScale(), CameraFollow::kZoomedOutScale);
}

// The switch has a dead band: above 9 the camera zooms out, below 8 it zooms in, and from 8 to 9
// it keeps its state. The same three speeds are therefore tried from both states, with 9.5 in
// between to change over.
TEST_F(CameraFollowTest, SpeedsBetweenEightAndNineNeverSwitch)
{
    drive(0, 2);
    for (float speed : {8.0f, 8.5f, 9.0f}) {
        drive(speed, 1);
        EXPECT_FALSE(camera->isZoomedOut()) << speed;
    }
    drive(9.5f, 0.5f);
    for (float speed : {8.0f, 8.5f, 9.0f}) {
        drive(speed, 1);
        EXPECT_TRUE(camera->isZoomedOut()) << speed;
    }
}

TEST_F(CameraFollowTest, SpeedNotFedAgainFadesByFivePerFrame)
{
    // Fed once only: 12 falls to 7, then 2, then stops at 0 instead of going to -3.
    camera->setVelocityMag(12);
    camera->step(kFrame);
    EXPECT_FLOAT_EQ(camera->getVelocityMag(), 7);
    camera->step(kFrame);
    EXPECT_FLOAT_EQ(camera->getVelocityMag(), 2);
    camera->step(kFrame);
    EXPECT_FLOAT_EQ(camera->getVelocityMag(), 0);
}

struct PlacementCase {
    const char* name;
    float tabletScale;
    engine::Point car;
    // Layer y per unit of scale before the depth limit.
    float lift;
};

// Takes over the layer, car and camera set up by CameraFollowTest and adds the placement as a
// parameter.
class CameraPlacementTest : public CameraFollowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CameraPlacementTest, LayerFollowsTheCarWithLiftAndDepthLimit)
{
    const PlacementCase& placement = GetParam();
    camera->setTabletScale(placement.tabletScale);
    car->setPosition(placement.car);
    drive(0, 2);
    const float scale = layer->getScale();
    ASSERT_FLOAT_EQ(scale, 1);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 480.0f / 4 * scale - scale * placement.car.x);
    // The larger of two negative numbers keeps the layer from sinking below -700 per unit of
    // tablet scale. With the car at y 470 the lift is 50 + (470 - 270) / 2 = 150; at 1000 it is 50
    // + 265 + 200 = 515, where 265 is half the way from 270 to 800.
    const float expectedY = std::max(-scale * placement.lift, -700 * placement.tabletScale);
    EXPECT_FLOAT_EQ(layer->getPositionY(), expectedY);
}

// Phone window 480 x 320, ratio (1, 1): lift starts above 270 and is capped above 800.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraPlacementTest,
    ::testing::Values(PlacementCase{"low", 1, engine::Point(300, 200), 50},
                      PlacementCase{"between", 1, engine::Point(300, 470), 50 + 100},
                      PlacementCase{"high", 1, engine::Point(300, 1000), 50 + 200 + 265},
                      PlacementCase{"depthLimit", 1, engine::Point(300, 1300), 700},
                      PlacementCase{"tabletLow", 2, engine::Point(900, 200), 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollowTest, ContentNoLargerThanTheWindowStandsStill)
{
    engine::RefPtr<CameraFollow> still = CameraFollow::actionWithTarget(car.get(), engine::Rect(0, 0, 480, 320));
    EXPECT_TRUE(still->isBoundaryFullyCovered());
    EXPECT_FALSE(camera->isBoundaryFullyCovered());
    // An odd position that the camera would not produce by itself, so finding it unchanged after a
    // fast step shows that the layer was left alone.
    layer->setPosition(11, 12);
    still->startWithTarget(layer.get());
    still->setVelocityMag(20);
    still->step(kFrame);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 11);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

TEST_F(CameraFollowTest, AirTimerRunsOnlyOffTheGround)
{
    // Thirty frames off the ground add up to 0.5 s; a single frame on the ground is enough to set
    // the timer back to 0.
    camera->setTouchingGround(false);
    drive(0, 0.5f);
    EXPECT_NEAR(camera->getAirTime(), 0.5f, 1e-3);
    camera->setTouchingGround(true);
    drive(0, kFrame);
    EXPECT_FLOAT_EQ(camera->getAirTime(), 0);
}

TEST(CameraFollowCreateTest, NeedsANodeToFollow)
{
    EXPECT_EQ(CameraFollow::actionWithTarget(nullptr, kTrackRect), nullptr);
}
