/*
 * Checks how position messages become ghost movement. parse() turns text into a sample, receive()
 * stores it as the target of the racer it names, and steer() pushes the ghost body toward that
 * target. The steering tests mostly set the racer's fields directly, which isolates steer() from
 * the message format. Times are passed in as plain numbers, so the order and spacing of calls
 * decide the results.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "Classes/live/LivePlayer.h"
#include "Classes/race/GhostDriver.h"
#include "tests/ghosts/GhostRoom.h"

namespace {

TEST(GhostSample, ParsesAWholeMessage) {
    GhostDriver::Sample s;
    ASSERT_TRUE(GhostDriver::parse("p,12.50,3.25,20.00,-1.50,10,40.00,-1.57,0.30,7", s));
    EXPECT_FLOAT_EQ(s.x, 12.5f);
    EXPECT_FLOAT_EQ(s.y, 3.25f);
    EXPECT_FLOAT_EQ(s.vx, 20);
    EXPECT_FLOAT_EQ(s.vy, -1.5f);
    EXPECT_EQ(s.frame, 10);
    EXPECT_FLOAT_EQ(s.gravity, 40);
    EXPECT_FLOAT_EQ(s.angle, -1.57f);
    EXPECT_FLOAT_EQ(s.angularVelocity, 0.3f);
    EXPECT_EQ(s.liveID, 7);
    // Formatting with the id gives back the ten fields that were parsed. Without it there are
    // nine, which is the form parse() refuses in the next test.
    EXPECT_EQ(GhostDriver::format(s, true), "p,12.50,3.25,20.00,-1.50,10,40.00,-1.57,0.30,7");
    EXPECT_EQ(GhostDriver::format(s, false), "p,12.50,3.25,20.00,-1.50,10,40.00,-1.57,0.30");
}

TEST(GhostSample, DropsShortMalformedNonFiniteAndAbsurdMessages) {
    // Besides wrong field counts and a wrong tag, the list covers numbers that read well but lie
    // out of range, such as a speed of 5000, and an id too large for a 32-bit int. Trailing
    // characters, as in 12.5x, also spoil a field.
    const char* bad[] = {
        "p,12.50,3.25,20.00,-1.50,10,40.00,-1.57,0.30",      // nine fields
        "p",
        "p,nan,3.25,20.00,-1.50,10,40.00,-1.57,0.30,7",
        "p,12.50,inf,20.00,-1.50,10,40.00,-1.57,0.30,7",
        "p,1e30,3.25,20.00,-1.50,10,40.00,-1.57,0.30,7",
        "p,12.50,3.25,5000,-1.50,10,40.00,-1.57,0.30,7",
        "p,12.50,3.25,20.00,-1.50,10,40.00,-1.57,1e9,7",
        "p,12.50,3.25,20.00,-1.50,x,40.00,-1.57,0.30,7",
        "p,12.50,3.25,20.00,-1.50,10,40.00,-1.57,0.30,",
        "p,12.50,3.25,20.00,-1.50,10,40.00,-1.57,0.30,99999999999",
        "q,12.50,3.25,20.00,-1.50,10,40.00,-1.57,0.30,7",
        "p,12.5x,3.25,20.00,-1.50,10,40.00,-1.57,0.30,7",
    };
    for (const char* text : bad) {
        GhostDriver::Sample s;
        EXPECT_FALSE(GhostDriver::parse(text, s)) << text;
    }
}

TEST(GhostSample, AnAngleTippedPastTheLimitIsSentHalfATurnLess) {
    // Both signs go down by kPi: 1.5708 becomes -1.5708, and -1.5 becomes about -4.64. An angle of
    // 0.5 is within the limit and stays.
    EXPECT_NEAR(GhostDriver::sentAngle(1.5707963f), -1.5707963f, 1e-5);
    EXPECT_NEAR(GhostDriver::sentAngle(-1.5f), -1.5f - GhostDriver::kPi, 1e-5);
    EXPECT_FLOAT_EQ(GhostDriver::sentAngle(0.5f), 0.5f);
}

// A room with racer 3 driving a ghost body in a world without ground.
class GhostSteering : public GhostRoom {
protected:
    static constexpr float kPace = 21;
    // Far from the ghost's start at x 100, so only tests that move it there cross the goal.
    static constexpr float kGoal = 1000;
    // Keeps the two clocks apart, so a finish time taken from the wrong one shows up as a
    // difference of 4.
    static constexpr float kClockBehind = 4;

    // The world has no gravity, so a change of speed comes from steering alone. Racer 2 is the own
    // car and racer 3 the ghost under test.
    GhostSteering() : world(b2Vec2(0, 0)), driver(kPace, kGoal, 1) {
        join(2);
        racer = join(3);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(100, 5);
        ghost = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1, 0.5f);
        ghost->CreateFixture(&box, 1);
        racer->setGhostBody(ghost);
        // Puts the last push before the times the tests steer at.
        racer->setLastFuelPush(-1);
    }
    // Detaches the body while the world still exists, as the racer outlives it.
    ~GhostSteering() override { racer->setGhostBody(nullptr); }

    void target(float x, float vx) {
        // The height equals the ghost's start height, which leaves only the x direction to steer.
        racer->setLastPos(engine::Point{x, 5});
        racer->setLastVelocity(engine::Point{vx, 0});
    }
    // Steers and steps the world; answers the ghost's speed change. The race
    // clock runs kClockBehind seconds behind the frame clock.
    float steerOnce(float now) {
        // Read before steering, because an impulse changes the speed at once while a force acts
        // only in the world step.
        const float before = ghost->GetLinearVelocity().x;
        driver.steer(*racer, now, now - kClockBehind);
        world.Step(1.0f / 60, 8, 3);
        return ghost->GetLinearVelocity().x - before;
    }

    b2World world;
    GhostDriver driver;
    LivePlayer* racer;
    b2Body* ghost;
};

TEST_F(GhostSteering, AMessageOfTheOwnCarOrAnUnknownRacerChangesNothing) {
    // A marker value: an accepted message would replace it with the time 4 passed below.
    racer->setLastUpdateTime(3);
    EXPECT_EQ(driver.receive("p,50.00,2.00,1.00,0.00,1,16.50,0.00,0.00,2", manager, 4, true), nullptr);
    EXPECT_EQ(driver.receive("p,50.00,2.00,1.00,0.00,1,16.50,0.00,0.00,9", manager, 4, true), nullptr);
    EXPECT_EQ(driver.receive("p,50.00,2.00", manager, 4, true), nullptr);
    EXPECT_EQ(racer->getLastUpdateTime(), 3);
}

TEST_F(GhostSteering, BeforeTheStartTheTargetIsParkedAboveTheReport) {
    ASSERT_EQ(driver.receive("p,50.00,2.00,9.00,1.00,1,40.00,0.50,0.20,3", manager, 1.5f, false), racer);
    EXPECT_FLOAT_EQ(racer->getLastPos().x, 50);
    // The reported height of 2.00 is raised by 0.8. Speed and gravity are stored as 0 although the
    // message has 9 and 40, so the target does not drift before the start.
    EXPECT_FLOAT_EQ(racer->getLastPos().y, 2.8f);
    EXPECT_FLOAT_EQ(racer->getLastVelocity().x, 0);
    EXPECT_FLOAT_EQ(racer->getlastGravity(), 0);
    EXPECT_FLOAT_EQ(racer->getLastUpdateTime(), 1.5f);
}

TEST_F(GhostSteering, AfterTheStartTheReportBecomesTheTarget) {
    racer->setLastFramePos(engine::Point{99, 5});
    ASSERT_EQ(driver.receive("p,100.00,5.00,9.00,1.00,1,40.00,0.50,0.20,3", manager, 2, true), racer);
    EXPECT_FLOAT_EQ(racer->getLastPos().x, 100);
    EXPECT_FLOAT_EQ(racer->getLastVelocity().x, 9);
    // The reported speed is 9, but the frame velocity also takes in how far the report lies from
    // the last frame position, here 1 ahead, and comes to 11.
    EXPECT_FLOAT_EQ(racer->getLastFrameVelocity().x, 11);
    EXPECT_FLOAT_EQ(racer->getlastGravity(), 40);
    EXPECT_FLOAT_EQ(ghost->GetAngularVelocity(), 0.25f);
}

TEST_F(GhostSteering, ARecordWithoutAGhostOnlyNotesTheTime) {
    // Without a body there is nothing to steer, so the position stays at 0 and only the update
    // time of 2 is kept.
    racer->setGhostBody(nullptr);
    ASSERT_EQ(driver.receive("p,100.00,5.00,9.00,1.00,1,40.00,0.50,0.20,3", manager, 2, true), racer);
    EXPECT_FLOAT_EQ(racer->getLastUpdateTime(), 2);
    EXPECT_FLOAT_EQ(racer->getLastPos().x, 0);
    EXPECT_FALSE(driver.steer(*racer, 2, 2));
}

TEST_F(GhostSteering, InTheAirAGhostIsPushedTowardATargetAheadUpToThePace) {
    target(150, 10);
    EXPECT_GT(steerOnce(1), 0);
    // The target is still 50 ahead, so only the speed, one above the pace, can hold back the push.
    ghost->SetLinearVelocity(b2Vec2(kPace + 1, 0));
    EXPECT_LE(steerOnce(2), 0) << "no push at the pace";
    ghost->SetLinearVelocity(b2Vec2(5, 0));
    target(50, 0);
    EXPECT_LE(steerOnce(3), 0) << "no push toward a target behind";
}

TEST_F(GhostSteering, ABotPastTheGoalFinishesOnceOnTheRaceClockAndBrakes) {
    racer->setMyBot(true);
    ghost->SetTransform(b2Vec2(kGoal + 1, 5), 0);
    ghost->SetLinearVelocity(b2Vec2(10, 0));
    // The finish is stored on the race clock as 61 - 4 = 57. The second steer a second later must
    // leave it at 57 although the ghost is still past the goal.
    EXPECT_LT(steerOnce(61), 0);
    EXPECT_TRUE(racer->getVornEngineKilled());
    EXPECT_FLOAT_EQ(racer->getFinishTime(), 61 - kClockBehind);
    steerOnce(62);
    EXPECT_FLOAT_EQ(racer->getFinishTime(), 61 - kClockBehind);
}

// A live racer's finish is the time it reports, the same on every client.
TEST_F(GhostSteering, ALiveGhostPastTheGoalBrakesAndWaitsForItsRacersTime) {
    // The same crossing as for the bot, but without setMyBot(true): the engine is cut and the
    // ghost brakes, while the finish time stays 0.
    ghost->SetTransform(b2Vec2(kGoal + 1, 5), 0);
    ghost->SetLinearVelocity(b2Vec2(10, 0));
    EXPECT_LT(steerOnce(61), 0);
    EXPECT_TRUE(racer->getVornEngineKilled());
    EXPECT_EQ(racer->getFinishTime(), 0);
}

TEST_F(GhostSteering, AKnockedOutGhostStandsStill) {
    racer->setVornEngineKilled(true);
    ghost->SetLinearVelocity(b2Vec2(10, 3));
    // Standing still is set directly on both axes, with no world step needed, and false tells the
    // caller that the ghost was not driven.
    EXPECT_FALSE(driver.steer(*racer, 5, 5));
    EXPECT_FLOAT_EQ(ghost->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(ghost->GetLinearVelocity().y, 0);
}

TEST_F(GhostSteering, ATippedGhostIsTurnedBackThenLifted) {
    ghost->SetTransform(b2Vec2(100, 5), 2.0f);
    // At time 5 the ghost has been upside down for 0.5 s, enough for an impulse but not for a
    // lift. At 5.1 the last impulse is only 0.1 s old, so none follows. At 6 it has been 1.5 s,
    // and the ghost is raised from 5 to 12.5 and its upside-down time restarts.
    racer->setTimeUpsideDown(4.5f);
    racer->setLastImpulse(0);
    EXPECT_FALSE(driver.steer(*racer, 5, 5));
    EXPECT_LT(ghost->GetAngularVelocity(), 0) << "turned back by an impulse";
    EXPECT_FLOAT_EQ(racer->getLastImpulse(), 5);
    EXPECT_FALSE(driver.steer(*racer, 5.1f, 5.1f));
    EXPECT_FLOAT_EQ(racer->getLastImpulse(), 5) << "no impulse within 0.15 s";
    EXPECT_FALSE(driver.steer(*racer, 6, 6));
    EXPECT_FLOAT_EQ(ghost->GetPosition().y, 5 + 7.5f) << "lifted after a second upside down";
    EXPECT_FLOAT_EQ(racer->getTimeUpsideDown(), 6);
}

TEST_F(GhostSteering, ALoadedBotWeaponIsDueTwoSecondsLater) {
    // A negative load time means that no weapon is loaded, so none falls due however late it is.
    // Loaded at 10, it is not due after 1.5 s but is after 2.5 s.
    racer->setLastWeaponLoad(-1);
    EXPECT_FALSE(GhostDriver::weaponDue(*racer, 10));
    racer->setLastWeaponLoad(10);
    EXPECT_FALSE(GhostDriver::weaponDue(*racer, 11.5f));
    EXPECT_TRUE(GhostDriver::weaponDue(*racer, 12.5f));
}

}  // namespace
