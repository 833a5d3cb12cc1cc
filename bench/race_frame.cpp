// One frame of a race on the longest track (world step, removal queues,
// sprite sync, camera, parallax and drawing to the null renderer), no car,
// against the bare physics step of the same world.
#include "Classes/app/GameApplication.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/LevelTable.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

// The level whose camera content is widest among those with the largest drawing file.
unsigned longestLevel()
{
    unsigned longest = 0;
    std::uintmax_t longestSize = 0;
    std::error_code error;
    for (unsigned number = 1; number <= LevelTable::kLevelCount; ++number) {
        const LevelTable::Level* level = LevelTable::shared().level(number);
        const std::string path = std::string(VORN_ASSET_DIR) + "/" + level->svgFileName;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > longestSize) {
            longestSize = size;
            longest = number;
        }
    }
    return longest;
}

// A running race of the level, stepped past its start.
class RaceRig {
public:
    explicit RaceRig(unsigned level)
    {
        engine::setLogToStderr(false);
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
        application_ = std::make_unique<GameApplication>();
        application_->setTabletScale(1);
        application_->setTabletRatio(engine::Point(1, 1));
        application_->setRetinaScale(1);
        director()->setRenderer(&renderer_);
        engine::Scene* scene = LevelSceneFactory::sceneForLevel(static_cast<int>(level));
        if (!scene) {
            return;
        }
        director()->runWithScene(scene);
        for (int i = 0; i < 30; ++i) {
            director()->mainLoop(kFrame);
        }
        race_ = application_->getGame();
    }

    ~RaceRig()
    {
        director()->end();
        director()->mainLoop(kFrame);
        engine::AutoreleasePool::shared()->drain();
        director()->setRenderer(nullptr);
    }

    static engine::Director* director() { return engine::Director::shared(); }
    GameNode* race() const { return race_; }

private:
    engine::NullRenderer renderer_;
    std::unique_ptr<GameApplication> application_;
    GameNode* race_ = nullptr;
};

void BM_RaceFrame(benchmark::State& state)
{
    const unsigned level = longestLevel();
    RaceRig rig(level);
    if (!rig.race() || !rig.race()->didTrackLoad()) {
        state.SkipWithError("the longest track did not load into a race");
        return;
    }
    for (auto _ : state) {
        RaceRig::director()->mainLoop(kFrame);
    }
    state.counters["level"] = level;
    state.counters["bodies"] = rig.race()->getWorld()->GetBodyCount();
}

void BM_BareWorldStep(benchmark::State& state)
{
    RaceRig rig(longestLevel());
    if (!rig.race() || !rig.race()->didTrackLoad()) {
        state.SkipWithError("the longest track did not load into a race");
        return;
    }
    b2World* world = rig.race()->getWorld();
    for (auto _ : state) {
        world->Step(kFrame, GameNode::kVelocityIterations, GameNode::kPositionIterations);
    }
}

BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareWorldStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
