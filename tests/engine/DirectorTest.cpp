/*
 * Drives the shared director frame by frame through a test rig and compares what happened, in
 * order, with an expected list. Scenes, nodes, a pooled object and a renderer append lines to one
 * journal, which makes the order of scene switch, actions, updates, drawing and pool drain
 * visible. Scene changes are only requested by the test; they take effect in the next step, so a
 * typical test requests, steps and then reads the journal. Later tests cover the notification
 * center, application launch and the drawing state handed to renderers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AutoreleasePool.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TransitionFade.h"
#include "tests/support/EngineTestRig.h"

using namespace engine;
using testing_support::EngineTestRig;

namespace {

using Journal = std::vector<std::string>;

// A scene that writes its lifecycle and updates into a journal.
class JournalScene : public Scene {
public:
    // Sets the journal and name before init, then returns the scene autoreleased: it lives past
    // the next pool drain only if something, such as the director, retains it.
    static JournalScene* create(Journal* journal, const std::string& name)
    {
        JournalScene* scene = new JournalScene();
        scene->journal_ = journal;
        scene->name_ = name;
        return autoreleased(scene, scene->init());
    }
    void onEnter() override
    {
        // Written before the base call, so this line stands ahead of anything the base call sets
        // off.
        journal_->push_back(name_ + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        journal_->push_back(name_ + ".entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        journal_->push_back(name_ + ".exit");
        Scene::onExit();
    }
    void cleanup() override
    {
        journal_->push_back(name_ + ".cleanup");
        Scene::cleanup();
    }
    // Counts instead of writing to the journal, which keeps the lifecycle lists free of per-frame
    // lines.
    void update(float dt) override { ++updates; }
    int updates = 0;

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

// A node that writes one line into the journal on update.
class LineNode : public Node {
public:
    static LineNode* create(Journal* journal, const std::string& line)
    {
        LineNode* node = new LineNode();
        node->journal_ = journal;
        node->line_ = line;
        return autoreleased(node, node->init());
    }
    void update(float dt) override { journal_->push_back(line_); }

private:
    Journal* journal_ = nullptr;
    std::string line_;
};

// Writes a line when the pool lets it go.
class PooledMarker : public Ref {
public:
    explicit PooledMarker(Journal* journal) : journal_(journal) {}
    // The marker's only reference belongs to the pool, so this line marks the moment of the drain.
    ~PooledMarker() override { journal_->push_back("pool"); }

private:
    Journal* journal_;
};

class JournalRenderer : public Renderer {
public:
    explicit JournalRenderer(Journal* journal) : journal_(journal) {}
    // Stands for the whole drawing phase: beginFrame is called once per frame, so one line appears
    // for each frame drawn.
    void beginFrame(const Size& designSize) override { journal_->push_back("draw"); }

private:
    Journal* journal_;
};

// Records the drawing-state hooks the director hands on.
class DrawingStateRenderer : public Renderer {
public:
    void setProjection2D(const Size& design) override
    {
        // The casts drop the decimals that to_string would print for a float, giving "480x320".
        calls.push_back("projection " + std::to_string(static_cast<int>(design.width)) + "x" +
                        std::to_string(static_cast<int>(design.height)));
    }
    void setDepthTest(bool on) override { calls.push_back(on ? "depth on" : "depth off"); }
    void initPrimitiveDrawing() override { calls.push_back("primitives"); }

    std::vector<std::string> calls;
};

class TouchCounter : public Layer {
public:
    static TouchCounter* create()
    {
        TouchCounter* layer = new TouchCounter();
        return autoreleased(layer, layer->init());
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { ++began; }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { ++ended; }
    int began = 0;
    int ended = 0;
};

class DirectorTest : public ::testing::Test {
protected:
    Director* director() { return Director::shared(); }

    Journal journal;  // outlives the rig, which ends the journaling scenes
    EngineTestRig rig;
};

}  // namespace

TEST_F(DirectorTest, FrameRunsSwitchActionsUpdatesDrawingThenPool)
{
    rig.show(Scene::create());
    JournalScene* next = JournalScene::create(&journal, "next");
    // Added in the order 5, -1, 0, so the ascending order in the journal can only come from the
    // priorities.
    for (auto [line, priority] : {std::pair<const char*, int>{"update 5", 5}, {"update -1", -1}, {"update 0", 0}}) {
        LineNode* node = LineNode::create(&journal, line);
        next->addChild(node);
        node->scheduleUpdateWithPriority(priority);
    }
    next->runAction(CallFunc::create([this] {
        // The marker is pooled during the action phase yet must be logged after "draw", which
        // shows that the drain ends the frame.
        journal.push_back("action");
        (new PooledMarker(&journal))->autorelease();
    }));
    director()->replaceScene(next);
    JournalRenderer renderer(&journal);
    director()->setRenderer(&renderer);
    rig.step();
    // The director must stop using the local renderer before it goes out of scope.
    director()->setRenderer(&rig.renderer());
    EXPECT_EQ(journal, (Journal{"next.enter", "next.entered", "action", "update -1", "update 0", "update 5", "draw",
                                "pool"}));
}

TEST_F(DirectorTest, SwitchRequestedDuringAFrameWaitsForTheNext)
{
    JournalScene* first = JournalScene::create(&journal, "a");
    rig.show(first);
    JournalScene* second = JournalScene::create(&journal, "b");
    // Drops the lines written while the first scene was shown, leaving just those of the switch.
    journal.clear();
    director()->replaceScene(second);
    EXPECT_EQ(rig.runningScene(), first);
    EXPECT_TRUE(journal.empty());
    // Keeps the old scene alive past the switch so that its count can be read; 1 then means that
    // this is the last reference left.
    first->retain();
    rig.step();
    EXPECT_EQ(journal, (Journal{"a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_EQ(rig.runningScene(), second);
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the old scene was alive until the switch, then let go";
    first->release();
}

// A push exits the covered scene without cleaning it up, and that is why its scheduled update
// survives. The popped scene gets both exit and cleanup.
TEST_F(DirectorTest, PushKeepsTheCoveredSceneAndPopBringsItBack)
{
    JournalScene* covered = JournalScene::create(&journal, "a");
    rig.show(covered);
    covered->scheduleUpdate();
    journal.clear();
    director()->pushScene(JournalScene::create(&journal, "b"));
    rig.step();
    // There is no "a.cleanup" here, unlike after replaceScene.
    EXPECT_EQ(journal, (Journal{"a.exit", "b.enter", "b.entered"}));
    int updates = covered->updates;
    rig.step(5);
    EXPECT_EQ(covered->updates, updates) << "the covered scene is paused";
    journal.clear();
    director()->popScene();
    rig.step();
    EXPECT_EQ(journal, (Journal{"b.exit", "b.cleanup", "a.enter", "a.entered"}));
    EXPECT_EQ(rig.runningScene(), covered);
    // One step is enough to see this, because the switch back happens before the updates of the
    // same frame.
    EXPECT_GT(covered->updates, updates) << "its updates were kept";
}

TEST_F(DirectorTest, PushAndPopThroughAFade)
{
    JournalScene* covered = JournalScene::create(&journal, "a");
    rig.show(covered);
    JournalScene* top = JournalScene::create(&journal, "b");
    journal.clear();
    director()->pushScene(TransitionFade::create(0.5f, top));
    rig.step();
    // The incoming scene enters in the fade's first frame, but "b.entered" is held back until the
    // fade is over.
    EXPECT_EQ(journal, (Journal{"a.exit", "b.enter"}));
    // 0.6 seconds outlasts the fade of 0.5 seconds.
    rig.stepSeconds(0.6f);
    EXPECT_EQ(journal.back(), "b.entered");
    EXPECT_EQ(rig.runningScene(), top);
    // The fade has given its place to the target scene: the stack holds the covered scene and the
    // top one, and no entry for the fade.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    journal.clear();
    director()->popScene();
    rig.step();
    EXPECT_EQ(journal, (Journal{"b.exit", "b.cleanup", "a.enter", "a.entered"}));
}

TEST_F(DirectorTest, PopThroughAFadeRevealsTheCoveredScene)
{
    JournalScene* covered = JournalScene::create(&journal, "a");
    rig.show(covered);
    director()->pushScene(JournalScene::create(&journal, "b"));
    rig.step();
    journal.clear();
    // Pop, then put a fade to the revealed scene in its place.
    director()->popScene();
    // The pop is still pending, yet the next scene is already the covered one, so it can be
    // wrapped in a fade before the frame that would show it.
    Scene* revealed = director()->getNextScene();
    ASSERT_EQ(revealed, covered);
    director()->replaceScene(TransitionFade::create(0.5f, revealed, Color3B::white()));
    rig.step();
    // The popped scene is cleaned up although a fade took over the switch, and the covered scene
    // has entered but not finished entering.
    EXPECT_EQ(journal, (Journal{"b.exit", "b.cleanup", "a.enter"}));
    rig.stepSeconds(0.6f);
    EXPECT_EQ(journal.back(), "a.entered");
    EXPECT_EQ(rig.runningScene(), covered);
    // The fade replaced the covered scene's entry instead of adding one, so a single scene
    // remains.
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// Measures the length of a fade in frames. One second gives 60, 0.3 seconds gives 18, and a zero
// duration gives 0 because the scene has fully entered within the switching frame itself.
TEST_F(DirectorTest, FadeEntersAtOnceAndFinishesAfterItsFullDuration)
{
    struct Case {
        float duration;
        Color3B color;
    } cases[] = {{1.0f, Color3B::black()}, {0.3f, Color3B::white()}, {0, Color3B::black()}};
    for (const Case& c : cases) {
        journal.clear();
        rig.show(JournalScene::create(&journal, "old"));
        JournalScene* incoming = JournalScene::create(&journal, "new");
        journal.clear();
        TransitionFade* fade = TransitionFade::create(c.duration, incoming, c.color);
        director()->replaceScene(fade);
        rig.step();
        // The old scene is let go before the new one enters, with at() throwing if a line is
        // missing.
        EXPECT_EQ(journal.at(0), "old.exit");
        EXPECT_EQ(journal.at(1), "old.cleanup");
        EXPECT_EQ(journal.at(2), "new.enter");
        EXPECT_TRUE(incoming->isRunning());
        int frames = 0;
        // The limit of 600 frames ends the loop if the fade never finishes; the longest case needs
        // 60.
        while (journal.back() != "new.entered" && frames < 600) {
            rig.step();
            ++frames;
        }
        // The starting frame counts no time; then one frame per sixtieth.
        EXPECT_EQ(frames, static_cast<int>(c.duration * 60 + 0.5f)) << c.duration;
        EXPECT_EQ(rig.runningScene(), incoming);
        EXPECT_FALSE(director()->isInTransition());
    }
}

TEST_F(DirectorTest, FadeGoesToItsColourAtTheMiddle)
{
    rig.show(Scene::create());
    TransitionFade* fade = TransitionFade::create(1, Scene::create(), Color3B::white());
    director()->replaceScene(fade);
    rig.step();
    rig.stepSeconds(0.5f);
    // A bound instead of an exact value, since the veil is only at its peak for the instant
    // between the two halves.
    EXPECT_GE(fade->getVeilOpacity(), 240);
    // Stops at 0.95 seconds, before the fade ends, because the test holds no reference of its own
    // to the fade it reads next.
    rig.stepSeconds(0.45f);
    EXPECT_LE(fade->getVeilOpacity(), 30);
}

TEST_F(DirectorTest, TouchesAreIgnoredWhileATransitionRuns)
{
    rig.show(Scene::create());
    Scene* incoming = Scene::create();
    TouchCounter* layer = TouchCounter::create();
    layer->setTouchEnabled(true);
    incoming->addChild(layer);
    director()->replaceScene(TransitionFade::create(0.5f, incoming));
    rig.step();
    ASSERT_TRUE(director()->isInTransition());
    // Begins during the fade. The matching end arrives after it, so the ignoring has to stick to
    // the touch and not just to the time of the transition.
    rig.touchBegan(1, Point(10, 10));
    rig.stepSeconds(0.6f);
    ASSERT_FALSE(director()->isInTransition());
    rig.touchEnded(1, Point(10, 10));
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->ended, 0) << "a touch that began during the fade stays ignored";
    // A fresh tap does reach the layer, so the zero counts above come from the transition and not
    // from a layer that never listens.
    rig.tap(Point(10, 10));
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(DirectorTest, PauseStopsUpdatesButDrawsAndResumesWithAZeroDelta)
{
    JournalScene* scene = JournalScene::create(&journal, "s");
    rig.show(scene);
    std::vector<float> deltas;
    scene->schedule([&](float dt) { deltas.push_back(dt); }, "tick");
    Node* mover = Node::create();
    scene->addChild(mover);
    // Ten seconds long, so the move is still under way throughout the test and a change of
    // position would show.
    mover->runAction(MoveBy::create(10, Point(100, 0)));
    rig.step(2);
    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    size_t ticks = deltas.size();
    float x = mover->getPositionX();
    unsigned drawn = rig.renderer().getFramesDrawn();
    rig.step(10);
    EXPECT_EQ(deltas.size(), ticks);
    EXPECT_EQ(mover->getPositionX(), x);
    // Drawing goes on while paused: ten steps give ten more frames, with no ticks and no movement.
    EXPECT_EQ(rig.renderer().getFramesDrawn(), drawn + 10);
    director()->resume();
    // Three seconds pass before this frame, but the first frame after a resume reports a delta of
    // 0. Without that, the time spent paused would make the mover jump.
    rig.stepWithDelta(3);
    ASSERT_EQ(deltas.size(), ticks + 1);
    EXPECT_EQ(deltas.back(), 0);
    EXPECT_EQ(mover->getPositionX(), x);
    rig.step();
    // The frame after that is back to the normal delta.
    EXPECT_FLOAT_EQ(deltas.back(), EngineTestRig::kFrameDelta);
}

// The window is 960 by 640 pixels and the design 480 by 320, so the scale is 2 and y is flipped.
// Window (96, 576) becomes x = 96 / 2 = 48 and y = (640 - 576) / 2 = 32. Each point is also
// converted back, which checks that the two conversions undo each other.
TEST_F(DirectorTest, WindowPixelsMapToDesignCoordinatesWithYUp)
{
    struct Case {
        Point window;
        Point design;
    } cases[] = {{{0, 640}, {0, 0}}, {{960, 0}, {480, 320}}, {{480, 320}, {240, 160}}, {{96, 576}, {48, 32}}};
    for (const Case& c : cases) {
        Point design = director()->convertToGL(c.window);
        EXPECT_FLOAT_EQ(design.x, c.design.x);
        EXPECT_FLOAT_EQ(design.y, c.design.y);
        Point back = director()->convertToUI(design);
        EXPECT_FLOAT_EQ(back.x, c.window.x);
        EXPECT_FLOAT_EQ(back.y, c.window.y);
    }
    EXPECT_EQ(director()->getWinSize(), Size(480, 320));
    EXPECT_EQ(director()->getFrameSize(), Size(960, 640));
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheRun)
{
    JournalScene* only = JournalScene::create(&journal, "a");
    rig.show(only);
    journal.clear();
    director()->popScene();
    rig.step();
    EXPECT_EQ(journal, (Journal{"a.exit", "a.cleanup"}));
    EXPECT_EQ(rig.runningScene(), nullptr);
    // One more frame must pass with no scene to run.
    rig.step();
}

// Calls end() from inside an action. The request has to wait, because the rest of the frame still
// uses the running scene and the objects in the pool.
TEST_F(DirectorTest, EndDuringAFrameWaitsForTheNext)
{
    JournalScene* scene = JournalScene::create(&journal, "a");
    rig.show(scene);
    bool stillPooled = false;
    scene->runAction(CallFunc::create([&] {
        Node* fresh = Node::create();
        director()->end();
        // Read inside the callback: by the time step() returns, the normal drain at the end of the
        // frame has emptied the pool.
        stillPooled = AutoreleasePool::shared()->contains(fresh);
    }));
    journal.clear();
    rig.step();
    EXPECT_TRUE(stillPooled) << "the pool is not drained in the middle of a frame";
    // The frame that asked for the end finishes with its scene untouched; exit and cleanup come in
    // the next one.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rig.runningScene(), scene);
    rig.step();
    EXPECT_EQ(journal, (Journal{"a.exit", "a.cleanup"}));
    EXPECT_EQ(rig.runningScene(), nullptr);
}

TEST_F(DirectorTest, PurgeHooksRun)
{
    int purged = 0;
    director()->addPurgeHook([&] { ++purged; });
    director()->purgeCachedData();
    // Adding the hook does not run it, so the one call comes from the purge.
    EXPECT_EQ(purged, 1);
}

TEST(NotificationCenterTest, PostReachesObserversOfThatNameOnly)
{
    NotificationCenter* center = NotificationCenter::shared();
    int a = 0;
    int b = 0;
    // Only the addresses matter, as keys that tell the observers apart; the values are never read.
    int owners[2];
    center->addObserver(&owners[0], [&](Ref*) { ++a; }, "alpha");
    center->addObserver(&owners[1], [&](Ref*) {
        ++b;
        // Removes the other observer, so the second "alpha" post finds nobody and a stays at 1.
        center->removeObserver(&owners[0], "alpha");
    }, "beta");
    center->postNotification("alpha");
    center->postNotification("beta");
    center->postNotification("alpha");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // The center is shared and outlives this test, while the callbacks refer to local variables,
    // so no observer may be left behind.
    center->removeAllObservers(&owners[1]);
    EXPECT_EQ(center->observerCount("beta"), 0u);
}

TEST(NotificationCenterTest, ObserverRemovedDuringAPostMissesTheRest)
{
    NotificationCenter* center = NotificationCenter::shared();
    int owners[2];
    int second = 0;
    // Registered first and therefore called first: it removes the second observer while the same
    // post is still being delivered.
    center->addObserver(&owners[0], [&](Ref*) { center->removeAllObservers(&owners[1]); }, "gamma");
    center->addObserver(&owners[1], [&](Ref*) { ++second; }, "gamma");
    center->postNotification("gamma");
    // A removal takes effect at once, even for a post already under way.
    EXPECT_EQ(second, 0);
    center->removeAllObservers(&owners[0]);
}

namespace {

class CountingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return true;
    }
    int launches = 0;
};

}  // namespace

TEST(ApplicationTest, RunLaunchesOnce)
{
    CountingApplication app;
    // Constructing an application is enough to make it the shared one.
    EXPECT_EQ(Application::shared(), &app);
    EXPECT_TRUE(app.run());
    // A second run still reports success but does not launch again.
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.launches, 1);
}

TEST_F(DirectorTest, DrawingStateReachesTheRendererAndARendererSetLaterGetsTheDepthTest)
{
    DrawingStateRenderer first;
    director()->setRenderer(&first);
    director()->setDepthTest(true);
    director()->initPrimitiveDrawing();
    director()->setGLDefaultValues();
    // The first "depth off" comes from setRenderer, which passes the current state to the new
    // renderer. The last two lines come from setGLDefaultValues, which switches the depth test off
    // and sets the projection to the design size.
    EXPECT_EQ(first.calls,
              (std::vector<std::string>{"depth off", "depth on", "primitives", "depth off", "projection 480x320"}));
    EXPECT_FALSE(director()->isDepthTestOn());

    director()->setDepthTest(true);
    DrawingStateRenderer later;
    director()->setRenderer(&later);
    // Only the depth test is handed to a later renderer; projection and primitive setup are not
    // repeated.
    EXPECT_EQ(later.calls, std::vector<std::string>{"depth on"});
    // Puts the shared director back: depth test off, and a renderer that outlives the local ones.
    director()->setDepthTest(false);
    director()->setRenderer(&rig.renderer());
}
