// One race frame with the local car driving (the car's rules and contact
// walks, the world objects, the world step, removal queues, sprite sync,
// camera and drawing to the null renderer) on the longest track, against
// the bare physics step of the same world in the same run. Each side is
// timed frame by frame over the first 20 s of the race; the medians and
// their ratio are reported.
#include "Classes/app/GameApplication.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/LevelTable.h"
#include "Classes/race/VornAutopilotDriver.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
// At 1/60 s a frame, 1200 frames cover 20 s of race time.
constexpr int kTimedFrames = 1200;

// The level with the widest camera content.
unsigned longestLevel()
{
    // Level 1 is the fallback when no level has a content width above 0. The strict comparison
    // below keeps the lower number when two levels are equally wide.
    unsigned longest = 1;
    float widest = 0;
    for (unsigned number = 1; number <= LevelTable::kLevelCount; ++number) {
        const LevelTable::Level* level = LevelTable::shared().level(number);
        if (level && level->contentRect.size.width > widest) {
            widest = level->contentRect.size.width;
            longest = number;
        }
    }
    return longest;
}

engine::Director* director()
{
    return engine::Director::shared();
}

// The vector is taken by value, so sorting leaves the caller's samples in frame order. With an
// even count this picks the upper of the two middle values: 1200 samples give index 600, the 601st
// smallest. An empty vector gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Uses the steady clock, which never runs backwards, so a change of the system time cannot distort
// or negate a sample.
template <class F>
double microseconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_RaceFrameWithCar(benchmark::State& state)
{
    engine::setLogToStderr(false);
    engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
    auto application = std::make_unique<GameApplication>();
    application->setTabletScale(1);
    application->setTabletRatio(engine::Point(1, 1));
    application->setRetinaScale(1);
    engine::NullRenderer renderer;
    director()->setRenderer(&renderer);
    const unsigned level = longestLevel();

    double raceMedian = 0;
    double bareMedian = 0;
    for (auto _ : state) {
        engine::Scene* scene = LevelSceneFactory::sceneForLevel(static_cast<int>(level));
        if (!scene) {
            state.SkipWithError("the longest track did not load into a race");
            break;
        }
        scene->addChild(VornAutopilotDriver::driver());
        director()->runWithScene(scene);
        // This first frame is not timed, so the cost of bringing up a new scene stays out of the
        // samples. The game node is asked for only after it.
        director()->mainLoop(kFrame);
        GameNode* race = application->getGame();
        // The cast makes sure the hero is the car type; with another hero the figures would not
        // describe the car's rules and contact walks.
        if (!race || !dynamic_cast<HeroVorn*>(race->getHero())) {
            state.SkipWithError("the race has no car");
            break;
        }
        std::vector<double> raceFrames;
        std::vector<double> bareSteps;
        for (int i = 0; i < kTimedFrames; ++i) {
            raceFrames.push_back(microseconds([] { director()->mainLoop(kFrame); }));
        }
        // The bare steps go on from the world as the timed race frames left it, with the same time
        // step and the race's own iteration counts. Only the physics runs here, so the ratio shows
        // what the rest of the frame adds.
        b2World* world = race->getWorld();
        for (int i = 0; i < kTimedFrames; ++i) {
            bareSteps.push_back(microseconds(
                [world] { world->Step(kFrame, GameNode::kVelocityIterations, GameNode::kPositionIterations); }));
        }
        raceMedian = median(raceFrames);
        bareMedian = median(bareSteps);
        // These are read while the race is still up; neither race nor world is touched after
        // end().
        state.counters["bodies"] = world->GetBodyCount();
        state.counters["car_x_m"] = race->getHero()->getChassisBody()->GetPosition().x;
        director()->end();
        director()->mainLoop(kFrame);
        engine::AutoreleasePool::shared()->drain();
    }
    // The renderer is a local of this function while the director is shared, so the pointer is
    // taken back before the renderer is destroyed.
    director()->setRenderer(nullptr);
    state.counters["level"] = level;
    state.counters["race_frame_us"] = raceMedian;
    state.counters["bare_step_us"] = bareMedian;
    // The medians stay 0 when the loop was left early, and the test avoids dividing by that 0. A
    // 300 us frame over a 100 us step gives 3.
    state.counters["ratio"] = bareMedian > 0 ? raceMedian / bareMedian : 0;
    std::printf("level %u: race frame with car %.1f us (median of %d), bare world step %.1f us, ratio %.2f\n", level,
                raceMedian, kTimedFrames, bareMedian, bareMedian > 0 ? raceMedian / bareMedian : 0);
}

// One iteration is enough because the body collects 2400 samples of its own. The time the
// framework reports also includes loading the track, so the counters hold the figures to read.
BENCHMARK(BM_RaceFrameWithCar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
