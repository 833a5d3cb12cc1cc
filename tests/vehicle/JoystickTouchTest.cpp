/*
 * Replays made-up finger events on a JoystickTouch in a running scene and checks which buttons are
 * down and which gesture is waiting. Table rows give a touch sequence and the state expected after
 * it; the buttons are read first, then the gesture is taken, which uses it up. A second fixture
 * without a table covers the starting state, disabled buttons, bad indices and the claiming of
 * touches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/JoystickTouch.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "tests/support/EngineTestRig.h"

namespace {

// Design space 480 x 320: the middle line is x = 240.
struct TouchStep {
    enum Kind { Began, Moved, Ended, Cancelled } kind;
    int id;
    float x;
    float y;
};

struct TouchCase {
    std::string name;
    float tabletScale;
    std::vector<TouchStep> steps;
    bool button0;
    bool button1;
    int gesture;
};

class JoystickTouchTest : public ::testing::TestWithParam<TouchCase> {
protected:
    void SetUp() override
    {
        // The swipe threshold depends on the tablet scale, so the scale is in place before the
        // joystick exists and before a touch arrives.
        app = std::make_unique<GameApplication>();
        app->setTabletScale(GetParam().tabletScale);
        engine::Scene* scene = engine::Scene::create();
        joystick = JoystickTouch::joystick();
        scene->addChild(joystick);
        rig.show(scene);
    }

    // The id ties a later move or lift to the finger that began, so two fingers can be interleaved
    // in one sequence.
    void play(const std::vector<TouchStep>& steps)
    {
        for (const TouchStep& step : steps) {
            const engine::Point at(step.x, step.y);
            switch (step.kind) {
            case TouchStep::Began: rig.touchBegan(step.id, at); break;
            case TouchStep::Moved: rig.touchMoved(step.id, at); break;
            case TouchStep::Ended: rig.touchEnded(step.id, at); break;
            case TouchStep::Cancelled: rig.touchCancelled(step.id, at); break;
            }
        }
    }

    testing_support::EngineTestRig rig;
    std::unique_ptr<GameApplication> app;
    JoystickTouch* joystick = nullptr;
};

using S = TouchStep;

TEST_P(JoystickTouchTest, ButtonsAndGestureAfterTouches)
{
    const TouchCase& c = GetParam();
    play(c.steps);
    EXPECT_EQ(joystick->isButtonPressed(0), c.button0);
    EXPECT_EQ(joystick->isButtonPressed(1), c.button1);
    EXPECT_EQ(joystick->getNextGesturePending(), c.gesture);
    // Each gesture is reported once.
    EXPECT_EQ(joystick->getNextGesturePending(), JoystickTouch::kGestureNone);
}

// A finger's button is chosen where it began: x up to and including 240 gives button 0, beyond it
// button 1. With finger 1 at 100 and finger 2 at 300, lifting finger 1 hands button 0 to finger 2
// and releases button 1; lifting finger 2 then releases button 0 as well. A swipe must go right by
// more than 60 points times the tablet scale: from 100, 160 is too short and 161 counts at scale
// 1, 220 and 221 at scale 2.
const TouchCase kCases[] = {
    {"LeftHeld", 1, {{S::Began, 1, 100, 100}}, true, false, 0},
    {"RightHeld", 1, {{S::Began, 1, 300, 100}}, false, true, 0},
    {"MiddleLineIsLeft", 1, {{S::Began, 1, 240, 100}}, true, false, 0},
    {"BothHalves", 1, {{S::Began, 1, 100, 100}, {S::Began, 2, 300, 100}}, true, true, 0},
    {"LeftLifted", 1, {{S::Began, 1, 100, 100}, {S::Ended, 1, 100, 100}}, false, false, 0},
    {"RightLiftedWhileLeftHeld", 1,
     {{S::Began, 1, 100, 100}, {S::Began, 2, 300, 100}, {S::Ended, 2, 300, 100}}, true, false, 0},
    {"RightFingerTakesOverLeft", 1,
     {{S::Began, 1, 100, 100}, {S::Began, 2, 300, 100}, {S::Ended, 1, 100, 100}}, true, false, 0},
    {"HandedOverFingerLiftedReleasesAll", 1,
     {{S::Began, 1, 100, 100}, {S::Began, 2, 300, 100}, {S::Ended, 1, 100, 100}, {S::Ended, 2, 300, 100}},
     false, false, 0},
    {"LaterLeftFingerTakesButton", 1,
     {{S::Began, 1, 50, 100}, {S::Began, 2, 150, 100}, {S::Ended, 1, 50, 100}}, true, false, 0},
    {"LaterLeftFingerLiftedReleases", 1,
     {{S::Began, 1, 50, 100}, {S::Began, 2, 150, 100}, {S::Ended, 2, 150, 100}}, false, false, 0},
    {"SlideKeepsButtonWhereItBegan", 1, {{S::Began, 1, 100, 100}, {S::Moved, 1, 400, 100}}, true, false, 0},
    {"SwipeAtThreshold", 1, {{S::Began, 1, 100, 100}, {S::Ended, 1, 160, 100}}, false, false, 0},
    {"SwipeBeyondThreshold", 1, {{S::Began, 1, 100, 100}, {S::Ended, 1, 161, 100}}, false, false, 1},
    {"SwipeLeftNeverCounts", 1, {{S::Began, 1, 400, 100}, {S::Ended, 1, 100, 100}}, false, false, 0},
    {"SwipeOnRightButton", 1, {{S::Began, 1, 250, 100}, {S::Ended, 1, 400, 100}}, false, false, 1},
    {"SwipeThresholdScales", 2, {{S::Began, 1, 100, 100}, {S::Ended, 1, 220, 100}}, false, false, 0},
    {"SwipeBeyondScaledThreshold", 2, {{S::Began, 1, 100, 100}, {S::Ended, 1, 221, 100}}, false, false, 1},
    {"CancelReleases", 1, {{S::Began, 1, 300, 100}, {S::Cancelled, 1, 300, 100}}, false, false, 0},
    {"CancelledSwipeCounts", 1, {{S::Began, 1, 100, 100}, {S::Cancelled, 1, 200, 100}}, false, false, 1},
    {"CancelAfterHandOverReleases", 1,
     {{S::Began, 1, 100, 100}, {S::Began, 2, 300, 100}, {S::Cancelled, 1, 100, 100}, {S::Cancelled, 2, 300, 100}},
     false, false, 0},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, JoystickTouchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

// Creates no GameApplication and sets no tablet scale, so tests that depend on the swipe threshold
// belong in the table above.
class JoystickTouchState : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Scene* scene = engine::Scene::create();
        joystick = JoystickTouch::joystick();
        scene->addChild(joystick);
        rig.show(scene);
    }

    testing_support::EngineTestRig rig;
    JoystickTouch* joystick = nullptr;
};

TEST_F(JoystickTouchState, StartsEnabledUnpressedWithoutGesture)
{
    for (unsigned button = 0; button < JoystickTouch::kButtonCount; ++button) {
        EXPECT_TRUE(joystick->isButtonEnabled(button));
        EXPECT_FALSE(joystick->isButtonPressed(button));
    }
    EXPECT_FALSE(joystick->isPadEnabled());
    // A gesture can be asked for in three ways, and a fresh joystick answers each with its own
    // empty value.
    EXPECT_EQ(joystick->getNextGesturePendingInDegrees(), JoystickTouch::kNoDirection);
    EXPECT_EQ(joystick->getNextGesturePendingInDegreesInProgress(), JoystickTouch::kNoDirection);
    EXPECT_EQ(joystick->getNextGesturePending(), JoystickTouch::kGestureNone);
}

TEST_F(JoystickTouchState, DisabledButtonStillTracksPresses)
{
    joystick->setButton(0, false);
    // Disabling changes what isButtonEnabled answers, not the tracking: x = 10 lies in the left
    // half and still presses button 0.
    rig.touchBegan(1, engine::Point(10, 10));
    EXPECT_FALSE(joystick->isButtonEnabled(0));
    EXPECT_TRUE(joystick->isButtonPressed(0));
}

TEST_F(JoystickTouchState, IndicesOutsideTheButtonsAreIgnored)
{
    joystick->setButton(2, false);
    joystick->setButtonPressed(7, true);
    EXPECT_FALSE(joystick->isButtonPressed(2));
    // False here means there is no such button; a real one starts enabled.
    EXPECT_FALSE(joystick->isButtonEnabled(2));
}

TEST_F(JoystickTouchState, ClaimsAndSwallowsEveryTouch)
{
    // A standard delegate behind the joystick never sees a touch.
    struct Counter : engine::StandardTouchDelegate {
        int began = 0;
        void onTouchesBegan(const std::vector<engine::Touch*>& touches) override { began += int(touches.size()); }
    } counter;
    engine::Director::shared()->getTouchDispatcher()->addStandardDelegate(&counter, 0);
    rig.touchBegan(1, engine::Point(100, 100));
    rig.touchBegan(2, engine::Point(300, 100));
    // The delegate lives in this function, so it leaves the dispatcher before it goes out of
    // scope. With one touch in each half, a count above 0 would mean that a half let its touch
    // through.
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(&counter);
    EXPECT_EQ(counter.began, 0);
}

}  // namespace
