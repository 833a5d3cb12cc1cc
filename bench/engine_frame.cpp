// One engine frame of a busy scene: 2,000 nodes each running one action and
// 200 nodes with a scheduled update, drawn through the null renderer. In the
// same run, frame by frame in turn, a plain loop does the same arithmetic on
// plain structs (the action interpolation, the node transforms and their
// concatenation onto a transform stack); the ratio is engine / plain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

namespace {

// Both builders read these two counts, so the engine scene and the plain one stay the same size.
// The label text in BM_EngineFrame spells them out again and has to change with them.
constexpr int kActionNodes = 2000;
constexpr int kUpdatedNodes = 200;
constexpr float kFrame = 1.0f / 60;

// One position change per update is the whole load; its plain counterpart is the single addition
// in PlainScene::frame.
class TickingNode : public engine::Node {
public:
    static TickingNode* create()
    {
        TickingNode* node = new TickingNode();
        return engine::autoreleased(node, node->init());
    }
    void update(float dt) override { setPositionX(getPositionX() + dt); }
};

void buildScene()
{
    engine::Director* director = engine::Director::shared();
    director->end();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kActionNodes; ++i) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(10, 10));
        node->setPosition(engine::Point(i % 480, i % 320));
        scene->addChild(node, i % 7);
        if (i % 2 == 0) {
            // One round lasts a second here and in the two-move sequence below, which is why every
            // PlainNode clock can have a duration of 1.
            node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        } else {
            // The two moves cancel out, so a node ends each round where it began and does not
            // drift however many frames are timed.
            node->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(5, 0)),
                                         engine::MoveBy::create(0.5f, engine::Point(-5, 0)))));
        }
    }
    for (int i = 0; i < kUpdatedNodes; ++i) {
        TickingNode* node = TickingNode::create();
        scene->addChild(node);
        // Priorities cycle through -1, 0 and 1, so the updates are spread over three priority
        // values.
        node->scheduleUpdateWithPriority(i % 3 - 1);
    }
    director->runWithScene(scene);
    // This frame runs before any timing starts, so the cost of the scene's first pass stays out of
    // the totals.
    director->mainLoop(kFrame);
}

// The same scene as plain structs, with the engine's arithmetic: an action's
// clock with its rounding tolerance, a repeat that carries the overshoot into
// the next round, a sequence split at its first half, and each node's
// transform (scale, rotation, anchor) concatenated onto a transform stack.
struct PlainTransform {
    float a, b, c, d, tx, ty;
    // The result applies this transform first and t second, so a node's own transform goes on the
    // left and the stack's top is passed as t.
    PlainTransform concat(const PlainTransform& t) const
    {
        return {a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
                tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
};

struct PlainClock {
    float duration;
    float elapsed = 0;
    bool firstTick = true;

    // Summed frame times can land just short of the mark, so for marks up to 1 anything within
    // 0.0001 counts as reached: 0.99995 completes a duration of 1.
    static bool hasReached(float elapsed, float mark) { return elapsed >= mark - 1e-4f * std::max(1.0f, mark); }
    void start()
    {
        elapsed = 0;
        firstTick = true;
    }
    // The action's time, 0 to 1.
    float step(float dt)
    {
        // The first step after start() ignores dt and yields time 0; only later steps advance the
        // clock.
        if (firstTick) {
            firstTick = false;
            elapsed = 0;
        } else {
            elapsed += dt;
        }
        // A finished clock, or one with no duration, gives exactly 1, so the last apply of a round
        // lands on the end value even when elapsed has run past it.
        return std::max(0.0f, duration > 0 && !hasReached(elapsed, duration) ? elapsed / duration : 1.0f);
    }
    bool done() const { return !firstTick && hasReached(elapsed, duration); }
};

struct PlainNode {
    float x, y, rotation = 0;
    float scaleX = 1, scaleY = 1;
    float anchorX = 0, anchorY = 0;
    bool rotates = false, updated = false;
    PlainClock clock{1};
    float startX = 0, startRotation = 0;
    int lastHalf = -1;
};

class PlainScene {
public:
    PlainScene()
    {
        // Nodes are stored grouped by i % 7, the z order buildScene gives them: 0, 7, 14 and so
        // on, then 1, 8, 15.
        for (int z = 0; z < 7; ++z) {
            for (int i = z; i < kActionNodes; i += 7) {
                nodes_.push_back(PlainNode{static_cast<float>(i % 480), static_cast<float>(i % 320)});
                PlainNode& node = nodes_.back();
                node.anchorX = node.anchorY = 5;
                node.rotates = i % 2 == 0;
                restart(node);
            }
        }
        for (int i = 0; i < kUpdatedNodes; ++i) {
            nodes_.push_back(PlainNode{0, 0});
            nodes_.back().updated = true;
        }
        // The stack holds at most two entries, the identity and one node, so no frame has to
        // allocate.
        stack_.reserve(4);
    }

    void frame(float dt)
    {
        for (PlainNode& node : nodes_) {
            if (node.updated) {
                node.x += dt;
            } else {
                repeat(node, dt);
            }
        }
        stack_.assign(1, PlainTransform{1, 0, 0, 1, 0, 0});
        for (const PlainNode& node : nodes_) {
            stack_.push_back(transformOf(node).concat(stack_.back()));
            benchmark::DoNotOptimize(stack_.back());
            stack_.pop_back();
        }
    }

private:
    static void restart(PlainNode& node)
    {
        node.clock.start();
        node.startRotation = node.rotation;
        node.startX = node.x;
        node.lastHalf = -1;
    }

    // A rotation by 90 degrees in a second, or 5 points right and back in
    // two halves of a second; repeated for ever.
    static void repeat(PlainNode& node, float dt)
    {
        apply(node, node.clock.step(dt));
        if (!node.clock.done()) {
            return;
        }
        // With the clock at 0.99, a step of 0.0167 ends the round and leaves about 0.0067 for the
        // next one. The tolerance can also end a round early, which makes this negative; the check
        // below then skips it.
        const float overshoot = node.clock.elapsed - node.clock.duration;
        restart(node);
        // This zero step uses up the first tick of the restarted clock. Without it,
        // step(overshoot) would be taken as the first tick and the time lost.
        apply(node, node.clock.step(0));
        if (overshoot > 0 && overshoot < node.clock.duration) {
            apply(node, node.clock.step(overshoot));
        }
    }

    static void apply(PlainNode& node, float t)
    {
        if (node.rotates) {
            node.rotation = node.startRotation + 90 * t;
            return;
        }
        // Take a node at 100. At t = 0.25 it is halfway through the first move, at 102.5; at t =
        // 0.75 it is halfway back from 105, again at 102.5.
        const int half = PlainClock::hasReached(t, 0.5f) ? 1 : 0;
        // The tolerance lets t be slightly under 0.5 in the second half, and the clamp keeps local
        // from going negative there.
        const float local = half == 0 ? t / 0.5f : std::max(0.0f, t - 0.5f) / 0.5f;
        // Entering the second half first completes the move right, since the last frame before it
        // usually stopped short, for instance at 104.83. The way back then starts from exactly
        // 105.
        if (half == 1 && node.lastHalf != 1) {
            node.x = node.startX + 5;
        }
        // Each half measures from where it began. The -1 set by restart makes the first half of a
        // new round record its start as well.
        if (half != node.lastHalf) {
            node.startX = node.x;
        }
        node.lastHalf = half;
        node.x = node.startX + (half == 0 ? 5 : -5) * local;
    }

    static PlainTransform transformOf(const PlainNode& node)
    {
        float sine = 0;
        float cosine = 1;
        // Unrotated nodes, among them all the movers and updated ones, skip the trigonometry.
        if (node.rotation != 0) {
            sincosf(-node.rotation * static_cast<float>(M_PI) / 180, &sine, &cosine);
        }
        const float a = cosine * node.scaleX;
        const float b = sine * node.scaleX;
        const float c = -sine * node.scaleY;
        const float d = cosine * node.scaleY;
        // The translation puts the anchor point at x, y. With anchor 5, 5 and position 100, 50, an
        // unrotated node gets 95, 45; turned by 90 degrees it gets 95, 55.
        return {a, b, c, d, node.x - (a * node.anchorX + c * node.anchorY),
                node.y - (b * node.anchorX + d * node.anchorY)};
    }

    std::vector<PlainNode> nodes_;
    std::vector<PlainTransform> stack_;
};

template <class F>
double seconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EngineFrame(benchmark::State& state)
{
    buildScene();
    engine::Director* director = engine::Director::shared();
    PlainScene plain;
    double engineTotal = 0;
    double plainTotal = 0;
    for (auto _ : state) {
        // Engine and plain frames alternate within one iteration, so a change in machine speed
        // during the run affects both sums.
        const double engineFrame = seconds([director] { director->mainLoop(kFrame); });
        plainTotal += seconds([&plain] { plain.frame(kFrame); });
        engineTotal += engineFrame;
        // Only the engine's time is reported as the iteration time; the plain loop shows up in the
        // counters alone.
        state.SetIterationTime(engineFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.SetLabel("2000 nodes with one action each, 200 scheduled updates, null renderer; target: ratio under 2");
    state.counters["frame_us"] = engineTotal / frames * 1e6;
    state.counters["plain_us"] = plainTotal / frames * 1e6;
    state.counters["ratio"] = plainTotal > 0 ? engineTotal / plainTotal : 0;
    director->end();
    director->mainLoop(kFrame);
}

}  // namespace

// Manual time makes the library use the value from SetIterationTime, without which the plain frame
// would count too. Each repetition builds both scenes afresh.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
