/*
 * Drives the scheduler frame by frame through EngineTestRig and counts what reaches the nodes:
 * per-frame updates, keyed callbacks, actions, touches and tilt. The fixture shows an empty scene,
 * a test adds nodes with work attached, steps the rig and compares counters. Much of it concerns
 * changes made while a frame is running, and the difference between pausing work, which keeps it,
 * and cleaning it up, which discards it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Accelerometer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "tests/support/EngineTestRig.h"

using namespace engine;
using testing_support::EngineTestRig;

namespace {

// A node whose update runs a configurable function.
class UpdatingNode : public Node {
public:
    // The function is stored before init() runs. A null function is allowed and gives a node that
    // just counts its updates.
    static UpdatingNode* create(std::function<void(UpdatingNode*, float)> onUpdate)
    {
        UpdatingNode* node = new UpdatingNode();
        node->onUpdate_ = std::move(onUpdate);
        return autoreleased(node, node->init());
    }
    void update(float dt) override
    {
        // Counted before the callback runs, because the callback may remove this node from its
        // parent; no member is touched after it returns.
        ++updates;
        if (onUpdate_) {
            onUpdate_(this, dt);
        }
    }
    int updates = 0;

private:
    std::function<void(UpdatingNode*, float)> onUpdate_;
};

// A layer that takes touches and tilt and counts what it gets.
class CountingLayer : public Layer {
public:
    static CountingLayer* create()
    {
        CountingLayer* layer = new CountingLayer();
        return autoreleased(layer, layer->init());
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { ++touchesBegan; }
    void onAcceleration(const Acceleration& acceleration) override { ++tilts; }
    int touchesBegan = 0;
    int tilts = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { scene = rig.show(Scene::create()); }

    EngineTestRig rig;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(SchedulerTest, UpdatesRunInAscendingPriorityStableAmongEquals)
{
    std::vector<std::string> order;
    struct Entry {
        const char* name;
        int priority;
    } entries[] = {{"a", 0}, {"b", -5}, {"c", 3}, {"d", 0}, {"e", -5}, {"f", 0}};
    for (const Entry& e : entries) {
        // The callback outlives this loop pass, so it captures its own copy of the name.
        std::string name = e.name;
        UpdatingNode* node = UpdatingNode::create([&order, name](UpdatingNode*, float) { order.push_back(name); });
        scene->addChild(node);
        node->scheduleUpdateWithPriority(e.priority);
    }
    rig.step();
    // The two nodes at -5 come first, then the three at 0 in the order they were added, then the
    // one at 3.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "a", "d", "f", "c"}));
}

TEST_F(SchedulerTest, KeyedCallbacksHonourTheirInterval)
{
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<float> calls;
    node->schedule([&](float dt) { calls.push_back(dt); }, "tick", 0.1f);
    rig.stepSeconds(0.5f);
    // Five intervals of 0.1 s fit in 0.5 s, but rounding may push the last one past the end, so
    // four calls are accepted too. The callback receives the time since its last call, not the
    // frame's delta.
    ASSERT_GE(calls.size(), 4u);
    ASSERT_LE(calls.size(), 5u);
    EXPECT_NEAR(calls[0], 0.1f, EngineTestRig::kFrameDelta);
    EXPECT_TRUE(node->isScheduled("tick"));
    node->unschedule("tick");
    EXPECT_FALSE(node->isScheduled("tick"));
    size_t before = calls.size();
    // Twenty frames are about 0.33 s, enough for three more calls if the callback were still
    // scheduled.
    rig.step(20);
    EXPECT_EQ(calls.size(), before);
}

// Float steps of 1/60 s sum to just under each whole interval: the call still
// comes on the frame that completes it.
TEST_F(SchedulerTest, IntervalCallbacksComeOnTheFrameThatCompletesTheirInterval)
{
    for (float interval : {0.25f, 1.0f}) {
        SCOPED_TRACE(interval);
        Node* node = Node::create();
        scene->addChild(node);
        std::vector<int> frames;
        int frame = 0;
        node->schedule([&](float) { frames.push_back(frame); }, "tick", interval);
        // Adding 0.5 rounds to the nearest frame count: 0.25 s gives 15 frames, so calls are
        // expected at frames 15, 30 and 45.
        const int perInterval = static_cast<int>(interval * 60 + 0.5f);
        for (frame = 1; frame <= 3 * perInterval; ++frame) {
            rig.step();
        }
        EXPECT_EQ(frames, (std::vector<int>{perInterval, 2 * perInterval, 3 * perInterval}));
        // The callback refers to this pass's frames and frame, so the node leaves the scene before
        // they go out of scope.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnce)
{
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, "once", 0.05f);
    // 0.05 s is three frames; thirty leave room for repeats to show up.
    rig.step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndScheduleOthers)
{
    Node* node = Node::create();
    scene->addChild(node);
    int first = 0;
    int second = 0;
    node->schedule(
        [&](float) {
            ++first;
            node->unschedule("first");
            node->schedule([&](float) { ++second; }, "second");
        },
        "first");
    rig.step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a callback scheduled during the frame starts next frame";
    rig.step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, UpdateMayUnscheduleItselfAndScheduleOthers)
{
    UpdatingNode* later = UpdatingNode::create(nullptr);
    scene->addChild(later);
    UpdatingNode* node = UpdatingNode::create([later](UpdatingNode* self, float) {
        self->unscheduleUpdate();
        // Priority -10 would place this node ahead of the running one, yet its first update still
        // waits for the next frame.
        later->scheduleUpdateWithPriority(-10);
    });
    scene->addChild(node);
    node->scheduleUpdate();
    rig.step();
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(later->updates, 0);
    rig.step(2);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(later->updates, 2);
}

TEST_F(SchedulerTest, UpdateMayRemoveItsOwnNodeAndOthers)
{
    UpdatingNode* victim = UpdatingNode::create(nullptr);
    scene->addChild(victim);
    victim->scheduleUpdateWithPriority(1);
    UpdatingNode* node = UpdatingNode::create([victim](UpdatingNode* self, float) {
        // Both nodes are removed while the scheduler is still working through its updates. The
        // test holds no reference to either, so afterwards it looks at the scene's child count and
        // not at the node pointers.
        victim->removeFromParentAndCleanup(true);
        self->removeFromParentAndCleanup(true);
    });
    scene->addChild(node);
    node->scheduleUpdate();
    rig.step(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, PauseAndResumePerTarget)
{
    UpdatingNode* node = UpdatingNode::create(nullptr);
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, Point(60, 0)));
    rig.step(2);
    node->pauseSchedulerAndActions();
    float x = node->getPositionX();
    rig.step(10);
    EXPECT_EQ(node->updates, 2);
    // Exact equality is right here, since a paused action must not touch the position at all.
    EXPECT_EQ(node->getPositionX(), x);
    node->resumeSchedulerAndActions();
    rig.step();
    EXPECT_EQ(node->updates, 3);
    EXPECT_GT(node->getPositionX(), x);
}

TEST_F(SchedulerTest, TimeScaleScalesEveryDelta)
{
    std::vector<float> deltas;
    UpdatingNode* node = UpdatingNode::create([&](UpdatingNode*, float dt) { deltas.push_back(dt); });
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, Point(100, 0)));
    Director::shared()->getScheduler()->setTimeScale(0.5f);
    rig.step();
    rig.stepWithDelta(0.5f);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_FLOAT_EQ(deltas[1], 0.25f);
    // 100 points per second times 0.25 s is 25. The earlier step therefore adds no distance: it
    // starts the move, and time counts from the next step.
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
}

TEST_F(SchedulerTest, WorkAddedBeforeEnteringIsHeldUntilTheNodeEnters)
{
    UpdatingNode* node = UpdatingNode::create(nullptr);
    // No parent holds the node during the first five frames, so this reference keeps it alive
    // until addChild().
    node->retain();
    int ticks = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(0, Point(10, 0)));
    rig.step(5);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    rig.step();
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->getPositionX(), 10);
    node->release();
}

TEST_F(SchedulerTest, LeavingPausesTheWholeSubtreeAndEnteringResumesIt)
{
    Node* race = Node::create();
    scene->addChild(race);
    race->retain();
    UpdatingNode* car = UpdatingNode::create(nullptr);
    CountingLayer* controls = CountingLayer::create();
    controls->setTouchEnabled(true);
    controls->setAccelerometerEnabled(true);
    race->addChild(controls);
    controls->addChild(car);
    car->scheduleUpdate();
    int ticks = 0;
    car->schedule([&](float) { ++ticks; }, "tick");
    car->runAction(MoveBy::create(1, Point(60, 0)));
    rig.step(2);
    rig.tap(Point(10, 10));
    rig.tilt(0.1, 0.2, 0.3);
    ASSERT_EQ(controls->touchesBegan, 1);
    ASSERT_EQ(controls->tilts, 1);

    // onExit() is called directly, leaving race attached to the scene. The car sits two levels
    // down, so the pause has to travel through controls to reach it.
    race->onExit();
    float x = car->getPositionX();
    rig.step(10);
    rig.tap(Point(10, 10));
    rig.tilt(0.1, 0.2, 0.3);
    EXPECT_EQ(car->updates, 2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(car->getPositionX(), x);
    EXPECT_EQ(controls->touchesBegan, 1);
    EXPECT_EQ(controls->tilts, 1);

    race->onEnter();
    rig.step();
    rig.tap(Point(10, 10));
    rig.tilt(0.1, 0.2, 0.3);
    // One more frame gives 3, not 13: the ten frames spent outside are not made up.
    EXPECT_EQ(car->updates, 3);
    EXPECT_EQ(ticks, 3);
    EXPECT_GT(car->getPositionX(), x);
    EXPECT_EQ(controls->touchesBegan, 2);
    EXPECT_EQ(controls->tilts, 2);
    race->release();
}

TEST_F(SchedulerTest, CleanupStopsWorkForGood)
{
    UpdatingNode* node = UpdatingNode::create(nullptr);
    scene->addChild(node);
    node->retain();
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, Point(60, 0)));
    rig.step(2);
    // The test's own reference carries the node through removal. Cleanup has dropped its update
    // and action, so unlike after a plain exit, entering the scene again restarts nothing.
    node->removeFromParentAndCleanup(true);
    scene->addChild(node);
    rig.step(5);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->release();
}
