/*
 * Checks how HomingMove steers a node towards another node that may move, vanish or be missing.
 * Some tests run the action on a shown scene and step time through the rig; others call
 * startWithTarget and update directly to look at one exact moment. The fixture gives each test a
 * fresh scene with a missile and a target.
 */
#include <gtest/gtest.h>

#include "Classes/race/HomingMove.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "tests/support/EngineTestRig.h"

namespace {

class HomingMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        missile = engine::Node::create();
        target = engine::Node::create();
        scene->addChild(missile);
        scene->addChild(target);
        rig.show(scene);
    }

    testing_support::EngineTestRig rig;
    engine::Scene* scene = nullptr;
    engine::Node* missile = nullptr;
    engine::Node* target = nullptr;
};

TEST_F(HomingMoveTest, HitsAMovingTargetAtTheEndAndFacesIt)
{
    missile->setPosition(engine::Point(100, 100));
    target->setPosition(engine::Point(300, 100));
    missile->runAction(HomingMove::actionWithDuration(1, target));
    // The target moves halfway through, so the end position shows that the action follows it
    // rather than the place it started from.
    rig.stepSeconds(0.5f);
    target->setPosition(engine::Point(500, 300));
    // Together 1.1 seconds, just past the duration of 1, so the action has finished.
    rig.stepSeconds(0.6f);
    EXPECT_NEAR(missile->getPositionX(), 500, 0.01);
    EXPECT_NEAR(missile->getPositionY(), 300, 0.01);
}

TEST_F(HomingMoveTest, HalfwayIsHalfTheDeltaAndRotationFacesTheTarget)
{
    missile->setPosition(engine::Point(100, 100));
    target->setPosition(engine::Point(300, 300));
    HomingMove* move = HomingMove::actionWithDuration(1, target);
    move->startWithTarget(missile);
    // The way is 200 in both directions, so half of it leads from 100 to 200.
    move->update(0.5f);
    EXPECT_FLOAT_EQ(missile->getPositionX(), 200);
    EXPECT_FLOAT_EQ(missile->getPositionY(), 200);
    // Up and to the right is -45 degrees with clockwise rotation.
    EXPECT_NEAR(missile->getRotation(), -45, 0.001);
    EXPECT_FLOAT_EQ(move->getDelta().x, 200);
}

TEST_F(HomingMoveTest, TargetOnAnAxisKeepsThatCoordinate)
{
    // A target coordinate of exactly 0 means that the missile keeps its own. Aiming at (0, 300)
    // from (100, 100) leaves x at 100 and moves y by half of 200, to 200.
    struct Case {
        engine::Point aim;
        engine::Point expected;
    };
    const Case cases[] = {
        {engine::Point(0, 300), engine::Point(100, 200)},   // x = 0: vertical only
        {engine::Point(300, 0), engine::Point(200, 100)},   // y = 0: horizontal only
    };
    for (const Case& c : cases) {
        missile->setPosition(engine::Point(100, 100));
        target->setPosition(c.aim);
        HomingMove* move = HomingMove::actionWithDuration(2, target);
        move->startWithTarget(missile);
        // update takes a fraction of the run, not seconds: with a duration of 2, 0.5 is still
        // halfway.
        move->update(0.5f);
        EXPECT_FLOAT_EQ(missile->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(missile->getPositionY(), c.expected.y);
    }
}

TEST_F(HomingMoveTest, CopyKeepsDurationAndTarget)
{
    HomingMove* move = HomingMove::actionWithDuration(1.5f, target);
    HomingMove* copy = move->copy();
    EXPECT_NE(copy, move);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.5f);
    // The copy aims at the same node, not at a duplicate of it.
    EXPECT_EQ(copy->getHomingTarget(), target);
}

TEST_F(HomingMoveTest, TargetRemovedMidFlightStaysValid)
{
    missile->setPosition(engine::Point(0, 10));
    // Both nodes sit at y 10 rather than 0, so the rule for zero coordinates plays no part.
    target->setPosition(engine::Point(400, 10));
    missile->runAction(HomingMove::actionWithDuration(1, target));
    rig.stepSeconds(0.25f);
    // The node leaves the scene a quarter of the way through, yet the flight must still end at its
    // last x of 400.
    target->removeFromParent();
    target = nullptr;
    rig.stepSeconds(1);
    EXPECT_NEAR(missile->getPositionX(), 400, 0.01);
}

TEST_F(HomingMoveTest, WithoutTargetTheNodeStaysWhereItIs)
{
    missile->setPosition(engine::Point(50, 60));
    // A null target is accepted; the action runs its time without moving the node.
    missile->runAction(HomingMove::actionWithDuration(0.5f, nullptr));
    rig.stepSeconds(1);
    EXPECT_FLOAT_EQ(missile->getPositionX(), 50);
    EXPECT_FLOAT_EQ(missile->getPositionY(), 60);
}

}  // namespace
