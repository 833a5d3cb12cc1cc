/*
 * Runs actions frame by frame through a test rig and checks what they leave behind: position,
 * rotation, scale, opacity, callbacks made and the number of actions still running. A typical test
 * starts an action on a node of the shown scene, steps the rig, then reads the node. An action's
 * first step counts no time, so tests that measure progress spend one frame before the deltas they
 * care about. The ease and fade-range tests skip the rig and feed progress values straight into
 * the action. The later tests change the scene, the node or its actions from inside a callback,
 * while the pass over targets is still under way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/BezierTo.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/CallFuncND.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseInOut.h"
#include "engine/EaseOut.h"
#include "engine/EndlessAction.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "tests/support/EngineTestRig.h"

using namespace engine;
using testing_support::EngineTestRig;

namespace {

class ActionTest : public ::testing::Test {
protected:
    // The scene is shown before the node joins it, so the node enters a scene that is already
    // current. Every test starts with this one child, which the child counts further down rely on.
    void SetUp() override
    {
        scene = rig.show(Scene::create());
        node = Node::create();
        scene->addChild(node);
    }

    EngineTestRig rig;
    // Both pointers are borrowed: the fixture never retains or releases them, so a test that
    // removes the node must not read it afterwards.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Moves its node right by one point a frame until it reaches a limit.
class CreepRight : public EndlessAction {
public:
    explicit CreepRight(float limit) : limit_(limit) {}
    void step(float dt) override
    {
        Node* target = getTarget();
        target->setPositionX(target->getPositionX() + 1);
        if (target->getPositionX() >= limit_) {
            finish();
        }
    }

private:
    float limit_;
};

}  // namespace

TEST_F(ActionTest, FirstStepDoesNotJumpAheadByALargeDelta)
{
    node->runAction(MoveTo::create(1, Point(100, 0)));
    // This delta is five times the duration, so counting it would put the node at 100 at once. The
    // two half-second steps that follow then make up the whole second: 50, then 100.
    rig.stepWithDelta(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    rig.stepWithDelta(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    rig.stepWithDelta(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The first step counts no time; after it, each mark is reached on the frame
// whose deltas sum to it, though float steps of 1/60 s sum to just under it.
TEST_F(ActionTest, IntervalsCompleteOnTheFrameTheirTimeIsReached)
{
    // Each case builds an action around a mark callback and lists the frames, numbered from 1, on
    // which the mark must run. One second is 60 steps after the uncounted first one, hence frame
    // 61, and ten seconds give 601.
    struct Case {
        const char* name;
        std::function<Action*(std::function<void()>)> make;
        std::vector<int> frames;
    } cases[] = {
        {"one-second delay",
         [](std::function<void()> mark) { return Sequence::create(DelayTime::create(1), CallFunc::create(mark)); },
         {61}},
        {"ten-second delay",
         [](std::function<void()> mark) { return Sequence::create(DelayTime::create(10), CallFunc::create(mark)); },
         {601}},
        {"three seconds in one sequence",
         [](std::function<void()> mark) {
             // With more than two actions the list is closed by nullptr. The three delays follow
             // each other without losing a frame: 1 + 60, 1 + 120, 1 + 180.
             return Sequence::create(DelayTime::create(1), CallFunc::create(mark), DelayTime::create(1),
                                     CallFunc::create(mark), DelayTime::create(1), CallFunc::create(mark), nullptr);
         },
         {61, 121, 181}},
        {"repeated quarter seconds",
         [](std::function<void()> mark) {
             // A quarter second is 15 steps, so the rounds end on 1 + 15 = 16, then 31, 46 and 61.
             // A frame lost on each restart would show up as 16, 32, 48 and 64.
             return Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create(mark)), 4);
         },
         {16, 31, 46, 61}},
        {"shorter branch of a spawn",
         [](std::function<void()> mark) {
             // The spawn itself lasts two seconds, yet the mark inside its shorter branch must
             // still come at one second, not when the whole spawn ends.
             return Spawn::create(DelayTime::create(2), Sequence::create(DelayTime::create(1), CallFunc::create(mark)),
                                  nullptr);
         },
         {61}},
        {"endless one-second rounds",
         [](std::function<void()> mark) {
             return RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create(mark)));
         },
         {61, 121, 181}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        scene->addChild(target);
        std::vector<int> frames;
        int frame = 0;
        // The lambda reads frame by reference, so it records the number of the frame being stepped
        // when the mark runs, not the 0 it holds here.
        target->runAction(c.make([&] { frames.push_back(frame); }));
        // Thirty extra frames would expose a mark that runs once too often. They are few enough
        // for the endless case, whose loop ends at 211, before its fourth mark at 241.
        for (frame = 1; frame <= c.frames.back() + 30; ++frame) {
            rig.step();
        }
        EXPECT_EQ(frames, c.frames);
        // The mark refers to frames and frame, which end with this round, so the target leaves the
        // scene first; the endless case is still running at this point.
        target->removeFromParent();
    }
}

TEST_F(ActionTest, ZeroDurationIntervalCompletesOnItsFirstStep)
{
    // With no duration there is no fraction of time to compute, so both actions must go straight
    // to their end values, even in a first step that counts no time.
    node->runAction(MoveBy::create(0, Point(30, 40)));
    node->runAction(FadeTo::create(0, 10));
    rig.step();
    EXPECT_EQ(node->getPosition(), Point(30, 40));
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, BlinkEndsWithTheVisibilityItStartedWith)
{
    // The cases cover both starting states, odd and even blink counts, a blink of no length, and
    // one so quick (7 blinks in about 18 frames) that each blink gets fewer than three frames.
    struct Case {
        bool visible;
        unsigned blinks;
        float seconds;
    } cases[] = {{true, 3, 1}, {false, 3, 1}, {true, 1, 0.5f}, {false, 4, 0}, {true, 7, 0.3f}};
    for (const Case& c : cases) {
        node->setVisible(c.visible);
        node->runAction(Blink::create(c.seconds, c.blinks));
        bool changed = false;
        // The longest case needs 61 frames, so after 80 the state read below is the one left after
        // the blink has ended.
        for (int frame = 0; frame < 80; ++frame) {
            rig.step();
            changed = changed || node->isVisible() != c.visible;
        }
        EXPECT_EQ(node->isVisible(), c.visible) << c.blinks << " blinks in " << c.seconds;
        // Without this check a blink that did nothing would pass, since the visibility would
        // trivially match. The zero-second case must finish without showing a flip after any
        // frame.
        EXPECT_EQ(changed, c.seconds > 0) << c.blinks << " blinks in " << c.seconds;
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, SequenceRunsEveryStepInOrder)
{
    std::vector<std::string> journal;
    node->runAction(Sequence::create(CallFunc::create([&] { journal.push_back("a"); }), DelayTime::create(0.1f),
                                     CallFunc::create([&] { journal.push_back("b"); }),
                                     MoveTo::create(0.1f, Point(10, 0)),
                                     CallFunc::create([&] { journal.push_back("c"); }), nullptr));
    // The opening call takes no time, so it runs even in the step that counts none. The delay
    // behind it holds back "b".
    rig.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    rig.stepWithDelta(10);  // one frame covers everything left
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    // Frames after the end show that a finished sequence does not call anything a second time.
    rig.step(3);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ActionTest, SpawnRunsSideBySideForTheLongestDuration)
{
    node->setOpacity(0);
    // The spawn takes the longer of its two durations, max(1, 0.5) = 1. Halfway through, the move
    // is at 50 while the fade is already complete, and the fade must then hold its end value.
    Spawn* spawn = Spawn::create(MoveBy::create(1, Point(100, 0)), FadeIn::create(0.5f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    rig.step();
    rig.stepWithDelta(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getOpacity(), 255);
    rig.stepWithDelta(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsBodyTheGivenNumberOfTimes)
{
    int count = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; })), 3));
    // Two rounds of 0.1 s fit here only just, and the first step counts no time, so the test asks
    // for at least one call. The further second is far more than the remaining rounds need, which
    // makes the exact count of 3 reliable.
    rig.stepSeconds(0.2f);
    EXPECT_GE(count, 1);
    rig.stepSeconds(1);
    EXPECT_EQ(count, 3);
}

// About sixteen rounds of 0.001 s would fit into one frame of 1/60 s, and a body made of calls has
// no length at all. The loop must therefore be bounded by frames rather than by elapsed time, or
// the last case would never leave its step.
TEST_F(ActionTest, RepeatForeverOfAShortSequenceRunsAtMostOncePerFrame)
{
    struct Case {
        const char* body;
        std::function<FiniteTimeAction*(int*)> make;
    } cases[] = {
        {"delay then call",
         [](int* count) { return Sequence::create(DelayTime::create(0.001f), CallFunc::create([count] { ++*count; })); }},
        {"call then delay",
         [](int* count) { return Sequence::create(CallFunc::create([count] { ++*count; }), DelayTime::create(0.001f)); }},
        {"calls only",
         [](int* count) { return Sequence::create(CallFunc::create([count] { ++*count; }), CallFunc::create([] {})); }},
    };
    for (const Case& c : cases) {
        int count = 0;
        Node* target = Node::create();
        scene->addChild(target);
        // Each body is a Sequence, which is an ActionInterval, so the downcast from the wider
        // return type of make is valid.
        target->runAction(RepeatForever::create(static_cast<ActionInterval*>(c.make(&count))));
        for (int frame = 0; frame < 30; ++frame) {
            int before = count;
            rig.step();
            EXPECT_LE(count - before, 1) << c.body << " in frame " << frame;
        }
        // Two of the 30 frames may pass without a call, which leaves room for the uncounted first
        // step when the delay comes before the call.
        EXPECT_GE(count, 28) << c.body;
        target->removeFromParent();
    }
}

TEST_F(ActionTest, RepeatForeverKeepsTheRhythmOfALongBody)
{
    int count = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++count; }))));
    // One uncounted step and five seconds give 301 frames, and ten rounds of 30 frames end exactly
    // on 1 + 300. If each restart cost a frame, rounds would take 31 frames and the count would be
    // 9.
    rig.step(1 + 60 * 5);
    EXPECT_EQ(count, 10);
}

TEST_F(ActionTest, TagsFindAndStopActions)
{
    // Tags are set after runAction, on the pointer it returns. All the lookups and stops below
    // happen before any step, so an action has to count as running, and be findable, from the
    // moment it is started.
    Action* a = node->runAction(MoveBy::create(1, Point(10, 0)));
    a->setTag(44);
    Action* b = node->runAction(RotateBy::create(1, 90));
    b->setTag(45);
    EXPECT_EQ(node->getActionByTag(44), a);
    EXPECT_EQ(node->getActionByTag(46), nullptr);
    node->stopActionByTag(44);
    EXPECT_EQ(node->getActionByTag(44), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Neither action was ever stepped before being stopped, so the rotation must still be 0 after
    // five more frames.
    rig.step(5);
    EXPECT_EQ(node->getRotation(), 0);
}

TEST_F(ActionTest, EasesReshapeProgress)
{
    // t is the plain progress fed in; the other two are the eased progress expected for rate 2.
    // Ease-in-out gives 0.5 * (2 * 0.25)^2 = 0.125 in its first half and mirrors it to 0.875 at
    // 0.75. Ease-out takes the power 1/2, so 0.25 becomes 0.5.
    struct Case {
        float t;
        float inOut;
        float out;
    } cases[] = {{0, 0, 0}, {0.25f, 0.125f, 0.5f}, {0.5f, 0.5f, 0.70710678f}, {0.75f, 0.875f, 0.8660254f}, {1, 1, 1}};
    EaseInOut* inOut = EaseInOut::create(MoveTo::create(1, Point(100, 0)), 2);
    EaseOut* out = EaseOut::create(MoveTo::create(1, Point(0, 100)), 2);
    Node* other = Node::create();
    // Neither ease is handed to runAction, so the test keeps its own hold on both while it drives
    // them and gives it back at the end.
    inOut->retain();
    out->retain();
    // Starting by hand fixes the target and the position to move from. Each ease has its own node,
    // and one moves along x and the other along y.
    inOut->startWithTarget(node);
    out->startWithTarget(other);
    for (const Case& c : cases) {
        inOut->update(c.t);
        out->update(c.t);
        EXPECT_NEAR(node->getPositionX(), 100 * c.inOut, 1e-3) << c.t;
        EXPECT_NEAR(other->getPositionY(), 100 * c.out, 1e-3) << c.t;
    }
    inOut->release();
    out->release();
}

TEST_F(ActionTest, PropertyActionsReachTheirEnds)
{
    node->setRotation(350);
    node->setOpacity(255);
    // From 350 to 10 the short way is +20 degrees. The angle is not wrapped on the way, so it
    // reads 360 at the half and 370 at the end, not 10.
    node->runAction(RotateTo::create(0.5f, 10));
    node->runAction(ScaleTo::create(0.5f, 2, 3));
    node->runAction(FadeOut::create(0.5f));
    // The first point is the end of the curve and the other two are its control points. Starting
    // at (0, 0), the half gives x = 0.375 * 0 + 0.375 * 100 + 0.125 * 100 = 50 and y = 0.375 * 100
    // + 0.375 * 100 + 0 = 75.
    BezierConfig curve{Point(100, 0), Point(0, 100), Point(100, 100)};
    node->runAction(BezierTo::create(0.5f, curve));
    rig.step();
    rig.stepWithDelta(0.25f);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3) << "turns the short way";
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
    rig.stepWithDelta(0.25f);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPosition(), Point(100, 0));
}

TEST_F(ActionTest, FadesStayWithinTheOpacityRange)
{
    // Progress may lie outside 0 to 1, so opacity has to be clamped before it is narrowed to a
    // byte: 1.5 * 255 is about 382, which would wrap to 126. The half gives 127.5 in both
    // directions and is expected to round up to 128.
    struct Case {
        float t;
        uint8_t fadeIn;
        uint8_t fadeOut;
    } cases[] = {{-0.5f, 0, 255}, {0.5f, 128, 128}, {1.5f, 255, 0}};
    FadeIn* in = FadeIn::create(1);
    FadeOut* out = FadeOut::create(1);
    Node* other = Node::create();
    in->retain();
    out->retain();
    in->startWithTarget(node);
    out->startWithTarget(other);
    for (const Case& c : cases) {
        in->update(c.t);
        out->update(c.t);
        EXPECT_EQ(node->getOpacity(), c.fadeIn) << c.t;
        EXPECT_EQ(other->getOpacity(), c.fadeOut) << c.t;
    }
    in->release();
    out->release();
}

TEST_F(ActionTest, InstantActionsAndCallsWithNodeAndData)
{
    int data = 5;
    Node* seenNode = nullptr;
    void* seenData = nullptr;
    Node* seenByN = nullptr;
    // None of these actions takes time, so the whole sequence must complete in a single step.
    node->runAction(Sequence::create(Hide::create(), Place::create(Point(7, 8)),
                                     CallFuncN::create([&](Node* n) { seenByN = n; }),
                                     CallFuncND::create(
                                         [&](Node* n, void* d) {
                                             seenNode = n;
                                             seenData = d;
                                         },
                                         &data),
                                     nullptr));
    rig.step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(7, 8));
    EXPECT_EQ(seenByN, node);
    EXPECT_EQ(seenNode, node);
    // The address is compared, not the value 5, because the pointer must reach the callback
    // unchanged.
    EXPECT_EQ(seenData, &data);
    node->runAction(Show::create());
    rig.step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, EndlessActionRunsUntilItFinishes)
{
    CreepRight* creep = new CreepRight(5);
    node->runAction(creep);
    // new leaves the test with one hold. It is given up only after runAction, which keeps the
    // action alive while it runs; releasing first would destroy it.
    creep->release();
    // Five steps reach the limit. The other five show that finish() really stops the stepping, as
    // the node would otherwise end at 10.
    rig.step(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackMayRemoveItsOwnNodeWithCleanup)
{
    bool laterRan = false;
    // The trailing delay leaves the sequence unfinished after its first step, so it is the
    // cleanup, not a natural end, that has to stop it. From here on the test reads just the scene
    // and the other node, since the removed one may be gone.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                                     CallFunc::create([&] { laterRan = true; }), DelayTime::create(1), nullptr));
    // A second target checks that the pass goes on to the others after a callback has removed the
    // node being stepped.
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(0, Point(1, 0)));
    rig.step(3);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(other->getPositionX(), 1);
    EXPECT_TRUE(laterRan) << "the running sequence finishes its step";
}

TEST_F(ActionTest, CallbackMayStopItsNodesActions)
{
    int after = 0;
    // The delay puts the last call several frames after the stop, so a count of 0 shows that the
    // sequence was not resumed.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }), DelayTime::create(0.1f),
                                     CallFunc::create([&] { ++after; }), nullptr));
    // This action comes second on the same node and is stopped before its first step. Left
    // running, it would have brought x to about 48 after 30 frames.
    node->runAction(MoveBy::create(1, Point(100, 0)));
    rig.step(30);
    EXPECT_EQ(after, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackMayReplaceTheScene)
{
    Scene* next = Scene::create();
    // It starts as true so that the test fails if the callback never runs.
    bool nextRunningDuringCallback = true;
    node->runAction(CallFunc::create([&] {
        Director::shared()->replaceScene(next);
        nextRunningDuringCallback = next->isRunning();
    }));
    // The callback asks for the switch in the middle of this frame. The old scene has to stay
    // current until the frame is over, as its nodes are still being stepped.
    rig.step();
    EXPECT_FALSE(nextRunningDuringCallback);
    EXPECT_EQ(rig.runningScene(), scene) << "the switch waits for the next frame";
    rig.step();
    EXPECT_EQ(rig.runningScene(), next);
}

TEST_F(ActionTest, ActionStartedFromACallbackRunsFromTheNextFrame)
{
    Node* other = Node::create();
    scene->addChild(other);
    // The move has no duration, so it jumps to 5 in the first step it gets. That makes the
    // position show exactly which frame stepped it first.
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(0, Point(5, 0))); }));
    rig.step();
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    rig.step();
    EXPECT_FLOAT_EQ(other->getPositionX(), 5);
}

// Actions started from a step on targets that had none add entries to the
// manager while it steps; the stepping action and the targets whose turn is
// still to come carry on, and the new targets start next frame.
TEST_F(ActionTest, ManyTargetsGivenActionsDuringAStepStartNextFrame)
{
    // Sixty-four targets gain their first action inside one callback, so the manager's entries
    // grow a lot during a single pass.
    std::vector<Node*> others;
    for (int i = 0; i < 64; ++i) {
        others.push_back(Node::create());
        scene->addChild(others.back());
    }
    Node* later = Node::create();
    scene->addChild(later);
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         // The move that follows this call in the sequence still
                                         // has to run after all the entries were added, which is
                                         // what the expected x of 7 proves.
                                         for (Node* other : others) {
                                             other->runAction(MoveBy::create(0, Point(1, 0)));
                                         }
                                     }),
                                     MoveBy::create(0, Point(7, 0)), nullptr));
    // This target has its entry before the pass begins, so it is due in the same frame, although
    // its turn comes after the callback.
    later->runAction(MoveBy::create(0, Point(3, 0)));
    rig.step();
    EXPECT_FLOAT_EQ(node->getPositionX(), 7) << "the stepping sequence finishes in the same step";
    EXPECT_FLOAT_EQ(later->getPositionX(), 3) << "a target already running steps in the same pass";
    EXPECT_FLOAT_EQ(others.front()->getPositionX(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    rig.step();
    for (Node* other : others) {
        EXPECT_FLOAT_EQ(other->getPositionX(), 1);
        EXPECT_EQ(other->numberOfRunningActions(), 0u);
    }
}

// An action started on the target being stepped waits for the next frame;
// one that stops itself, or releases the last hold on its own node, finishes
// its step safely.
TEST_F(ActionTest, StepsMayChangeTheirOwnTarget)
{
    // during receives the node and the endless action running on it. Starting a move leaves two
    // actions, the endless one and the waiting move; both kinds of stop leave none.
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> during;
        unsigned actionsAfterStep;
        float xAfterNextStep;
    } cases[] = {
        {"starts another action on it", [](Node* n, Action*) { n->runAction(MoveBy::create(0, Point(60, 0))); }, 2,
         60},
        {"stops itself", [](Node* n, Action* self) { n->stopAction(self); }, 0, 0},
        {"stops every action of its node", [](Node* n, Action*) { n->stopAllActions(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        scene->addChild(target);
        // The callback captures this by reference. It is assigned when runAction returns, before
        // the first step can run the callback.
        Action* running = nullptr;
        int calls = 0;
        running = target->runAction(RepeatForever::create(Sequence::create(
            CallFuncN::create([&](Node* n) {
                // Only the first call makes the change, so a later round could not add another
                // action. The half-second delay also keeps the second round out of the two frames
                // stepped here.
                if (++calls == 1) {
                    c.during(n, running);
                }
            }),
            DelayTime::create(0.5f), nullptr)));
        rig.step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(target->numberOfRunningActions(), c.actionsAfterStep);
        EXPECT_FLOAT_EQ(target->getPositionX(), 0) << "an action started during its target's step waits";
        rig.step();
        EXPECT_FLOAT_EQ(target->getPositionX(), c.xAfterNextStep);
        target->removeFromParent();
    }
    Node* held = Node::create();
    // This hold and the scene's are both dropped inside the callback, so held must not be used
    // once the step is over.
    held->retain();
    scene->addChild(held);
    bool ranAfterRelease = false;
    held->runAction(Sequence::create(CallFuncN::create([](Node* n) {
                                         n->removeFromParentAndCleanup(true);
                                         n->release();
                                     }),
                                     CallFunc::create([&] { ranAfterRelease = true; }), nullptr));
    rig.step();
    EXPECT_TRUE(ranAfterRelease) << "the node released during its step lives until the step ends";
    // The one child left is the fixture's node, as the earlier targets were removed in their loop.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Stopping the actions of many targets in a row compacts the manager's
// entries; the targets left keep their own actions, tags and pauses.
TEST_F(ActionTest, TargetsKeepTheirActionsWhenOthersAreStopped)
{
    std::vector<Node*> targets;
    for (int i = 0; i < 12; ++i) {
        Node* target = Node::create();
        scene->addChild(target);
        // Target i travels (i + 1) * 60 points in a second, so i + 1 points a frame. With a
        // different speed and tag on each, a mix-up of entries would show in the position or the
        // tag lookup.
        Action* move = target->runAction(MoveBy::create(1, Point(static_cast<float>(i + 1) * 60, 0)));
        move->setTag(100 + i);
        targets.push_back(target);
    }
    targets[11]->pauseSchedulerAndActions();
    // Six even targets are stopped here and target 1 through its tag below, which leaves 3, 5, 7,
    // 9 and the paused 11.
    for (int i = 0; i < 12; i += 2) {
        targets[static_cast<size_t>(i)]->stopAllActions();
    }
    targets[1]->stopActionByTag(101);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Node* target = targets[static_cast<size_t>(i)];
        bool kept = i % 2 == 1 && i != 1;
        EXPECT_EQ(target->numberOfRunningActions(), kept ? 1u : 0u);
        EXPECT_EQ(target->getActionByTag(100 + i) != nullptr, kept);
    }
    // The first step counts no time and the second moves each target by one frame's distance, for
    // example 4 points for target 3. Target 11 must keep its pause through the compaction and stay
    // at 0.
    rig.step(2);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        bool moves = i % 2 == 1 && i != 1 && i != 11;
        EXPECT_FLOAT_EQ(targets[static_cast<size_t>(i)]->getPositionX(), moves ? static_cast<float>(i + 1) : 0);
    }
    targets[11]->resumeSchedulerAndActions();
    rig.step();
    EXPECT_FLOAT_EQ(targets[11]->getPositionX(), 0) << "the first step after resuming counts no time";
    rig.step();
    EXPECT_FLOAT_EQ(targets[11]->getPositionX(), 12);
}

// The action that goes away is the first of the two, so the remaining one has to be neither
// skipped nor dropped when its neighbour leaves.
TEST_F(ActionTest, ATargetLeftWithOneOfItsTwoActionsKeepsRunningIt)
{
    // The other action ends on its own during a pass, or is stopped between frames.
    for (bool endsOnItsOwn : {true, false}) {
        SCOPED_TRACE(endsOnItsOwn ? "ends on its own" : "stopped");
        Node* target = Node::create();
        scene->addChild(target);
        // A rotation of no length ends inside the first pass, while the target's actions are being
        // stepped; one of ten seconds is still running when it is stopped by its tag.
        target->runAction(RotateBy::create(endsOnItsOwn ? 0 : 10, 90))->setTag(7);
        target->runAction(MoveBy::create(1, Point(60, 0)));
        rig.step();
        if (!endsOnItsOwn) {
            target->stopActionByTag(7);
        }
        ASSERT_EQ(target->numberOfRunningActions(), 1u);
        // The first step counted no time, so two more at one point a frame give 2 in both rounds.
        rig.step(2);
        EXPECT_FLOAT_EQ(target->getPositionX(), 2);
    }
}
