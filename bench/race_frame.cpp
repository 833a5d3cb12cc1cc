// One frame of a started race on the largest track: the local car driven by
// the race autopilot against three bots whose ghosts play their recorded
// runs (the car's rules and contact walks, the bots' playback, the world
// step, removal queues, sprite sync, camera, particles, the HUD and drawing
// to the null renderer). The bare physics step of each frame is the world's
// own timing of that frame's b2World::Step, so both figures come from the
// same world state in the same run; ratio = frame / step.
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/game/VornGame.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/LevelTable.h"
#include "Classes/race/RaceSync.h"
#include "Classes/race/VornAutopilotDriver.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "host/DesktopHostPlatform.h"
#include "host/HostPlatform.h"
#include "host/LocalLiveBus.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBots = 3;
// The countdown and the start take a few seconds; a race not started by then never will.
constexpr int kMostFramesToStart = 30 * 60;

engine::Director* director()
{
    return engine::Director::shared();
}

VornLiveManager* live()
{
    return VornLiveManager::sharedManager();
}

// A bot race of the game's live manager on the given level, driven by the
// autopilot and stepped until the local car may drive.
class BotRaceRig {
public:
    BotRaceRig()
    {
        engine::setLogToStderr(false);
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
        director()->setFrameSize(960, 640);
        director()->setDesignResolutionSize(480, 320);
        director()->setRenderer(&renderer_);
        app_ = std::make_unique<GameApplication>();
        app_->setTabletScale(1);
        app_->setTabletRatio(engine::Point(1, 1));
        app_->setRetinaScale(1);
        app_->setBotGamePercentage(1.0f);
        VornGame::install();
        platform_.setCallbacks(GameHostCallbacks::shared());
        host::HostPlatform::install(&platform_);
    }

    ~BotRaceRig()
    {
        director()->end();
        director()->mainLoop(kFrame);
        engine::AutoreleasePool::shared()->drain();
        live()->setLoadingScreenNULL();
        live()->clearLivePlayers();
        live()->leaveGameChannel();
        host::HostPlatform::install(nullptr);
        director()->setRenderer(nullptr);
    }

    // The race once its car may drive, or null.
    GameNode* start(unsigned level)
    {
        LoadingLive* lobby = new LoadingLive();
        live()->findNewGame(lobby);
        live()->setLoadingScreenNULL();
        lobby->release();
        engine::Scene* scene = LevelSceneFactory::sceneForLevel(static_cast<int>(level));
        if (!scene || !live()->isBotGame()) {
            return nullptr;
        }
        scene->addChild(VornAutopilotDriver::driver());
        director()->runWithScene(scene);
        director()->mainLoop(kFrame);
        GameNode* race = app_->getGame();
        hero_ = race ? dynamic_cast<HeroVorn*>(race->getHero()) : nullptr;
        for (int frame = 0; hero_ && !hero_->getThrustEnabled() && frame < kMostFramesToStart; ++frame) {
            director()->mainLoop(kFrame);
        }
        return hero_ && hero_->getThrustEnabled() ? race : nullptr;
    }

    // The bots whose ghosts play a recorded run.
    int botsPlaying() const
    {
        int playing = 0;
        for (const LivePlayer* racer : live()->getLivePlayers()) {
            playing += racer->getMyBot() && racer->getGhostBody() && hero_->getRaceSync() &&
                       hero_->getRaceSync()->getBotPlayback().isPlaying(racer->getLiveID());
        }
        return playing;
    }

private:
    engine::NullRenderer renderer_;
    host::DesktopHostPlatform platform_{std::make_unique<host::LocalLiveBus>(), "uuid-bench"};
    std::unique_ptr<GameApplication> app_;
    HeroVorn* hero_ = nullptr;
};

void BM_RaceFrame4Cars(benchmark::State& state)
{
    const unsigned level = LevelTable::shared().largestDrawingLevel(VORN_ASSET_DIR);
    BotRaceRig rig;
    GameNode* race = rig.start(level);
    if (!race || !race->didTrackLoad()) {
        state.SkipWithError("the largest track's race did not start");
        return;
    }
    if (rig.botsPlaying() != kBots) {
        state.SkipWithError("fewer than three bots play a recorded run on the largest track");
        return;
    }
    const b2World* world = race->getWorld();
    double frameSeconds = 0;
    double stepSeconds = 0;
    long missedSteps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director()->mainLoop(kFrame);
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(frame);
        frameSeconds += frame;
        if (race->getLastSteps().count == 1) {
            stepSeconds += world->GetProfile().step / 1000.0;
        } else {
            ++missedSteps;
        }
    }
    if (missedSteps > 0) {
        state.SkipWithError("the world did not step exactly once in every timed frame");
        return;
    }
    if (rig.botsPlaying() != kBots) {
        state.SkipWithError("a bot stopped playing its run within the timed frames");
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    state.SetLabel("local car and three bot ghosts, null renderer; target: ratio under 1.5");
    state.counters["level"] = level;
    state.counters["bodies"] = world->GetBodyCount();
    state.counters["frame_us"] = frameSeconds / frames * 1e6;
    state.counters["step_us"] = stepSeconds / frames * 1e6;
    state.counters["ratio"] = stepSeconds > 0 ? frameSeconds / stepSeconds : 0;
}

// 20 s of racing from the start, a fresh race for each repetition.
BENCHMARK(BM_RaceFrame4Cars)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
