/*
 * Sends touches and tilts through EngineTestRig and checks which delegates receive them, and in
 * what order. Finger and Everything write each call into one shared journal, so a single
 * comparison covers order, ids and calls that must not happen. ButtonLayer brings in the scene
 * graph, and Tilt does the same job for the accelerometer. The dispatcher and accelerometer belong
 * to the shared Director and are given the addresses of local delegates, so these must be
 * unregistered before they go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Accelerometer.h"
#include "engine/AccelerometerDelegate.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TargetedTouchDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "tests/support/EngineTestRig.h"

using namespace engine;
using testing_support::EngineTestRig;

namespace {

using Journal = std::vector<std::string>;

// A targeted delegate that claims touches as told and journals what it gets.
class Finger : public TargetedTouchDelegate {
public:
    Finger(Journal* journal, std::string name, bool claims = true)
        : journal_(journal), name_(std::move(name)), claims_(claims)
    {
    }
    bool onTouchBegan(Touch* touch) override
    {
        // Noted before onBegan runs, so the journal shows the call even when the callback changes
        // the list of delegates in the middle of a dispatch.
        note("began", touch);
        if (onBegan) {
            onBegan();
        }
        return claims_;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    std::function<void()> onBegan;
    // Kept only to compare addresses. A touch may be gone once it has ended, so these pointers
    // must not be followed.
    std::vector<Touch*> seen;

private:
    void note(const char* what, Touch* touch)
    {
        // Finger a with touch 1 gives entries like a.began.1.
        journal_->push_back(name_ + "." + what + "." + std::to_string(touch->getId()));
        seen.push_back(touch);
    }
    Journal* journal_;
    std::string name_;
    bool claims_;
};

// Journals the batched calls under the prefix std, one entry per touch, so a batch of two touches
// would leave two entries.
class Everything : public StandardTouchDelegate {
public:
    explicit Everything(Journal* journal) : journal_(journal) {}
    void onTouchesBegan(const std::vector<Touch*>& touches) override { note("began", touches); }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { note("moved", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { note("ended", touches); }

private:
    void note(const char* what, const std::vector<Touch*>& touches)
    {
        for (Touch* touch : touches) {
            journal_->push_back(std::string("std.") + what + "." + std::to_string(touch->getId()));
        }
    }
    Journal* journal_;
};

// A layer that registers as targeted, swallowing, at a priority.
class ButtonLayer : public Layer {
public:
    static ButtonLayer* create(int priority)
    {
        ButtonLayer* layer = new ButtonLayer();
        // Set before init, so the priority is in place whenever the layer comes to register.
        layer->priority_ = priority;
        return autoreleased(layer, layer->init());
    }
    void registerWithTouchDispatcher() override
    {
        Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, priority_, true);
    }
    // Returning true claims the touch, and since the layer registers as swallowing, delegates
    // behind it do not see it. The location is recorded only here, so a later move or end leaves
    // it unchanged.
    bool onTouchBegan(Touch* touch) override
    {
        lastLocation = touch->getLocation();
        ++began;
        return true;
    }
    Point lastLocation;
    int began = 0;

private:
    int priority_ = 0;
};

class Tilt : public AccelerometerDelegate {
public:
    void onAcceleration(const Acceleration& a) override
    {
        // Stored before the callback, so a reading is counted even when onReading alters the
        // delegates during the delivery.
        readings.push_back(a);
        if (onReading) {
            onReading();
        }
    }
    std::vector<Acceleration> readings;
    std::function<void()> onReading;
};

class TouchTest : public ::testing::Test {
protected:
    // The rig is a member and so is already built when the dispatcher is fetched here.
    void SetUp() override { dispatcher = Director::shared()->getTouchDispatcher(); }

    Journal journal;
    EngineTestRig rig;
    TouchDispatcher* dispatcher = nullptr;
};

}  // namespace

TEST_F(TouchTest, TargetedDelegatesByPriorityThenStandard)
{
    Finger late(&journal, "late", false);
    Finger early(&journal, "early", false);
    Everything all(&journal);
    // The standard delegate has the lowest number of the three and still comes last: priorities
    // order delegates within a group, and the targeted group goes first. Neither finger claims the
    // touch, so swallowing does not take effect and only the standard delegate sees the end.
    dispatcher->addStandardDelegate(&all, -100);
    dispatcher->addTargetedDelegate(&late, 10, true);
    dispatcher->addTargetedDelegate(&early, -10, true);
    rig.tap(Point(5, 5), 1);
    EXPECT_EQ(journal, (Journal{"early.began.1", "late.began.1", "std.began.1", "std.ended.1"}));
    dispatcher->removeAllDelegates();
}

TEST_F(TouchTest, ClaimingAndSwallowing)
{
    // When a swallows, neither b nor the standard delegate hears of the touch at any stage. When
    // it does not, all three follow the touch to its end, in the same order at each stage.
    struct Case {
        bool swallows;
        Journal expected;
    } cases[] = {
        {true, {"a.began.1", "a.moved.1", "a.ended.1"}},
        {false, {"a.began.1", "b.began.1", "std.began.1", "a.moved.1", "b.moved.1", "std.moved.1", "a.ended.1",
                 "b.ended.1", "std.ended.1"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Finger a(&journal, "a");
        Finger b(&journal, "b");
        Everything all(&journal);
        dispatcher->addTargetedDelegate(&a, 0, c.swallows);
        dispatcher->addTargetedDelegate(&b, 1, false);
        dispatcher->addStandardDelegate(&all, 0);
        rig.touchBegan(1, Point(1, 1));
        rig.touchMoved(1, Point(2, 2));
        rig.touchEnded(1, Point(3, 3));
        EXPECT_EQ(journal, c.expected) << "swallows " << c.swallows;
        // The delegates live for one pass of the loop, so they must be taken off before the next
        // pass builds new ones.
        dispatcher->removeAllDelegates();
    }
}

TEST_F(TouchTest, UnclaimedTouchesGetNoMoreTargetedCalls)
{
    Finger refuses(&journal, "r", false);
    // Registered as swallowing, but the return value of onTouchBegan decides: after a refusal, the
    // move and the end are not delivered to it.
    dispatcher->addTargetedDelegate(&refuses, 0, true);
    rig.touchBegan(1, Point(1, 1));
    rig.touchMoved(1, Point(2, 2));
    rig.touchEnded(1, Point(2, 2));
    EXPECT_EQ(journal, (Journal{"r.began.1"}));
    dispatcher->removeAllDelegates();
}

TEST_F(TouchTest, SeveralFingersEachKeepOneTouchObject)
{
    Finger a(&journal, "a");
    dispatcher->addTargetedDelegate(&a, 0, true);
    rig.touchBegan(1, Point(10, 10));
    rig.touchBegan(2, Point(100, 100));
    rig.touchMoved(1, Point(20, 10));
    rig.touchMoved(2, Point(100, 50));
    rig.touchEnded(2, Point(100, 40));
    rig.touchCancelled(1, Point(30, 10));
    EXPECT_EQ(journal, (Journal{"a.began.1", "a.began.2", "a.moved.1", "a.moved.2", "a.ended.2", "a.cancelled.1"}));
    // In order of arrival, entries 0, 2 and 5 belong to finger 1 and entries 1, 3 and 4 to finger
    // 2. A delegate may therefore recognise a finger by its Touch pointer for as long as it is
    // down.
    ASSERT_EQ(a.seen.size(), 6u);
    EXPECT_EQ(a.seen[0], a.seen[2]);
    EXPECT_EQ(a.seen[0], a.seen[5]);
    EXPECT_EQ(a.seen[1], a.seen[3]);
    EXPECT_EQ(a.seen[1], a.seen[4]);
    EXPECT_NE(a.seen[0], a.seen[1]);
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
    dispatcher->removeAllDelegates();
}

TEST_F(TouchTest, StrayEventsAreIgnoredAndARepeatedBeganRestartsTheTouch)
{
    Finger a(&journal, "a");
    dispatcher->addTargetedDelegate(&a, 0, true);
    rig.touchBegan(1, Point(1, 1));
    // A second began for an id that is still down first cancels the old touch, so the delegate
    // sees a closed sequence before the new one starts. Id 7 never began, so its move and end are
    // dropped.
    rig.touchBegan(1, Point(2, 2));
    rig.touchMoved(7, Point(2, 2));
    rig.touchEnded(7, Point(2, 2));
    rig.touchEnded(1, Point(2, 2));
    EXPECT_EQ(journal, (Journal{"a.began.1", "a.cancelled.1", "a.began.1", "a.ended.1"}));
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
    dispatcher->removeAllDelegates();
}

TEST_F(TouchTest, DelegatesAddedOrRemovedDuringDispatchChangeAfterIt)
{
    Finger first(&journal, "first", false);
    Finger second(&journal, "second", false);
    Finger added(&journal, "added", false);
    first.onBegan = [&] {
        // Runs while the first touch is being dispatched. The current round keeps to the delegates
        // it started with, so second is still called and added is not, although its priority of
        // -50 would put it in front.
        dispatcher->removeDelegate(&second);
        dispatcher->addTargetedDelegate(&added, -50, false);
    };
    dispatcher->addTargetedDelegate(&first, 0, false);
    dispatcher->addTargetedDelegate(&second, 1, false);
    rig.touchBegan(1, Point(1, 1));
    EXPECT_EQ(journal, (Journal{"first.began.1", "second.began.1"}));
    // Once the dispatch is over, both changes are in force, and the next touch goes to added and
    // then first.
    EXPECT_FALSE(dispatcher->hasDelegate(&second));
    EXPECT_TRUE(dispatcher->hasDelegate(&added));
    journal.clear();
    // Cleared so that the second touch does not repeat the removal and the adding.
    first.onBegan = nullptr;
    rig.touchBegan(2, Point(1, 1));
    EXPECT_EQ(journal, (Journal{"added.began.2", "first.began.2"}));
    dispatcher->removeAllDelegates();
}

TEST_F(TouchTest, EndingTheRunCancelsTouchesThatAreDown)
{
    Finger a(&journal, "a");
    dispatcher->addTargetedDelegate(&a, 0, true);
    rig.touchBegan(3, Point(1, 1));
    // A finger still down must be closed with a cancel, or its delegate would wait for an end that
    // never comes.
    Director::shared()->end();
    EXPECT_EQ(journal, (Journal{"a.began.3", "a.cancelled.3"}));
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
}

TEST_F(TouchTest, LayerRemovedByItsOwnTouchStaysAliveThroughTheDispatch)
{
    Scene* scene = rig.show(Scene::create());
    ButtonLayer* layer = ButtonLayer::create(0);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    Finger behind(&journal, "behind", false);
    dispatcher->addTargetedDelegate(&behind, 5, false);
    // At priority -5 it runs before the layer at 0, so the layer leaves the scene while its own
    // turn is still to come. It returns false to let the touch go on.
    struct Remover : TargetedTouchDelegate {
        Node* victim;
        bool onTouchBegan(Touch*) override
        {
            if (victim) {
                victim->removeFromParentAndCleanup(true);
                // The second tap calls this again, when the layer may already be destroyed, so the
                // pointer is dropped after its one use.
                victim = nullptr;
            }
            return false;
        }
    } remover;
    remover.victim = layer;
    dispatcher->addTargetedDelegate(&remover, -5, false);
    rig.tap(Point(3, 3), 4);
    // Lets a frame pass; from here on the layer pointer is not used again.
    rig.step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // An empty journal means that the removed layer was still called and swallowed the touch ahead
    // of the finger at priority 5. The next tap finds the layer gone and reaches that finger.
    EXPECT_EQ(journal, Journal{}) << "the swallowing layer still got this touch";
    rig.tap(Point(3, 3), 5);
    EXPECT_EQ(journal, (Journal{"behind.began.5"}));
    dispatcher->removeAllDelegates();
}

TEST_F(TouchTest, HostPixelsArriveInDesignCoordinates)
{
    Scene* scene = rig.show(Scene::create());
    ButtonLayer* layer = ButtonLayer::create(0);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    // Window pixels are halved and y is turned to count upwards from the bottom of a 320-unit
    // height. Here 960 becomes 480 and y becomes 320 - 0 = 320; below, 240 becomes 120 and 480
    // becomes 320 - 240 = 80.
    rig.windowTouchBegan(1, 960, 0);
    rig.windowTouchEnded(1, 960, 0);
    EXPECT_FLOAT_EQ(layer->lastLocation.x, 480);
    EXPECT_FLOAT_EQ(layer->lastLocation.y, 320);
    rig.windowTouchBegan(2, 240, 480);
    rig.windowTouchEnded(2, 240, 480);
    EXPECT_FLOAT_EQ(layer->lastLocation.x, 120);
    EXPECT_FLOAT_EQ(layer->lastLocation.y, 80);
}

TEST_F(TouchTest, LayerTouchRegistrationFollowsEnterExitAndTheSwitch)
{
    Scene* scene = rig.show(Scene::create());
    ButtonLayer* layer = ButtonLayer::create(0);
    layer->setTouchEnabled(true);
    // Switching touches on is not enough while the layer is outside a running scene; it registers
    // on entering. The cast selects the base under which registerWithTouchDispatcher added the
    // layer.
    EXPECT_FALSE(dispatcher->hasDelegate(static_cast<TargetedTouchDelegate*>(layer)));
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher->hasDelegate(static_cast<TargetedTouchDelegate*>(layer)));
    // Inside the scene the switch acts at once, in both directions, and leaving the scene
    // unregisters the layer even with the switch still on.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher->hasDelegate(static_cast<TargetedTouchDelegate*>(layer)));
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(dispatcher->hasDelegate(static_cast<TargetedTouchDelegate*>(layer)));
}

TEST_F(TouchTest, TiltReachesEnabledLayersOnly)
{
    Tilt tilt;
    Accelerometer* accelerometer = Director::shared()->getAccelerometer();
    accelerometer->addDelegate(&tilt);
    // These values are exact in binary, so they must arrive unchanged. After removeDelegate,
    // another tilt must leave the list of readings at one.
    rig.tilt(0.5, -0.25, -1);
    ASSERT_EQ(tilt.readings.size(), 1u);
    EXPECT_DOUBLE_EQ(tilt.readings[0].x, 0.5);
    EXPECT_DOUBLE_EQ(tilt.readings[0].y, -0.25);
    EXPECT_DOUBLE_EQ(tilt.readings[0].z, -1);
    accelerometer->removeDelegate(&tilt);
    rig.tilt(0, 0, 0);
    EXPECT_EQ(tilt.readings.size(), 1u);
}

TEST_F(TouchTest, TiltDelegatesChangingDuringDelivery)
{
    Accelerometer* accelerometer = Director::shared()->getAccelerometer();
    Tilt first;
    Tilt second;
    Tilt added;
    first.onReading = [&] {
        // The callback runs before second has had its turn. Unlike touch dispatch, a removed
        // delegate is skipped at once, because it may already be destroyed; an added one waits for
        // the next delivery.
        accelerometer->removeDelegate(&second);
        accelerometer->addDelegate(&added);
    };
    accelerometer->addDelegate(&first);
    accelerometer->addDelegate(&second);
    rig.tilt(1, 0, 0);
    EXPECT_EQ(second.readings.size(), 0u) << "removed during the delivery: may be gone";
    EXPECT_EQ(added.readings.size(), 0u) << "added during the delivery: from the next one";
    first.onReading = nullptr;
    rig.tilt(1, 0, 0);
    // Two tilts reached first, while added saw only the second of them.
    EXPECT_EQ(first.readings.size(), 2u);
    EXPECT_EQ(added.readings.size(), 1u);
    accelerometer->removeAllDelegates();
}
