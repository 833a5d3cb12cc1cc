// One engine frame of a busy scene: 2,000 nodes each running one action and
// 200 nodes with a scheduled update, drawn through the null renderer.
#include <benchmark/benchmark.h>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

namespace {

constexpr int kActionNodes = 2000;
constexpr int kUpdatedNodes = 200;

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
            node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        } else {
            node->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(5, 0)),
                                         engine::MoveBy::create(0.5f, engine::Point(-5, 0)))));
        }
    }
    for (int i = 0; i < kUpdatedNodes; ++i) {
        TickingNode* node = TickingNode::create();
        scene->addChild(node);
        node->scheduleUpdateWithPriority(i % 3 - 1);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
}

void BM_EngineFrame(benchmark::State& state)
{
    buildScene();
    engine::Director* director = engine::Director::shared();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    state.SetLabel("2000 nodes with one action each, 200 scheduled updates, null renderer");
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    director->end();
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
