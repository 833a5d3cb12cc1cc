// Records the bots' runs: drives every level with the autopilot in three
// loadouts (slow to fast) and writes "bot<level>-<bot>.txt", two position
// lines for every half second of the run, ending with the first line beyond
// the goal. A run that never reaches the goal is not written. Besides the
// bots' levels it records the level with the largest track, which the race
// benchmark drives.
//
//   record-bot-runs <content folder> <output folder>

#include <box2d/box2d.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/race/BotPlayback.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/GhostDriver.h"
#include "Classes/race/LevelTable.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/VornAutopilotDriver.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

constexpr int kLevels = 12;
constexpr int kBots = 3;
constexpr float kFrame = 1.0f / 60;
constexpr float kLineInterval = 0.25f;
constexpr float kLongestRun = 300;
constexpr int kTouchId = 1;

struct Loadout {
    int driver;
    int car;
    int wheel;
};

// Slow to fast: bot 1 has the plainest car, bot 3 the quickest.
const Loadout kLoadouts[kBots] = {{0, 0, 0}, {3, 8, 8}, {6, 16, 16}};

void resetEngine() {
    engine::Director* director = engine::Director::shared();
    director->end();
    director->getScheduler()->setTimeScale(1);
    engine::AutoreleasePool::shared()->drain();
}

std::string lineFor(const HeroVorn& hero, int driver) {
    const b2Body* head = hero.getBody();
    GhostDriver::Sample sample;
    sample.x = head->GetPosition().x;
    sample.y = head->GetPosition().y;
    sample.vx = head->GetLinearVelocity().x;
    sample.vy = head->GetLinearVelocity().y;
    sample.frame = driver * 3 + 1;
    sample.gravity = hero.isDownforceActive() ? 40.0f : 16.5f;
    sample.angle = GhostDriver::sentAngle(head->GetAngle());
    sample.angularVelocity = head->GetAngularVelocity();
    return GhostDriver::format(sample, false) + "\n";
}

// A race played straight away waits for a touch, as a player gives it.
void touchToStart(GameNode& race) {
    if (!race.getHud() || !race.getHud()->getTouchToStartMenu()) {
        return;
    }
    const engine::Size frame = engine::Director::shared()->getFrameSize();
    engine::Director::shared()->handleTouchBegan(kTouchId, frame.width / 2, frame.height / 2);
    engine::Director::shared()->handleTouchEnded(kTouchId, frame.width / 2, frame.height / 2);
}

// Drives one run; answers its lines, or nothing when it missed the goal.
std::string recordRun(GameApplication& app, int level, const Loadout& loadout) {
    app.setCurrentSkin(loadout.driver);
    app.setCurrentCar(loadout.car);
    app.setCurrentWheel(loadout.wheel);
    resetEngine();
    engine::Scene* scene = LevelSceneFactory::sceneForLevel(level);
    if (!scene) {
        return std::string();
    }
    scene->addChild(VornAutopilotDriver::driver());
    engine::Director::shared()->runWithScene(scene);
    engine::Director::shared()->mainLoop(kFrame);
    GameNode* race = app.getGame();
    HeroVorn* hero = race ? dynamic_cast<HeroVorn*>(race->getHero()) : nullptr;
    if (!hero || !hero->getBody()) {
        return std::string();
    }
    touchToStart(*race);
    std::string lines;
    float nextLine = 0;
    for (float clock = 0; clock < kLongestRun; clock += kFrame) {
        engine::Director::shared()->mainLoop(kFrame);
        if (!hero->getThrustEnabled() || hero->getElapsedTime() < nextLine) {
            continue;
        }
        nextLine = hero->getElapsedTime() + kLineInterval;
        lines += lineFor(*hero, loadout.driver);
        if (hero->getBody()->GetPosition().x > race->getGoalDistance()) {
            return lines;
        }
    }
    return std::string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: record-bot-runs <content folder> <output folder>\n");
        return 2;
    }
    const std::string outFolder = std::string(argv[2]) + "/";
    engine::setLogToStderr(false);
    engine::NullRenderer renderer;
    engine::Director* director = engine::Director::shared();
    director->setFrameSize(960, 640);
    director->setDesignResolutionSize(480, 320);
    director->setRenderer(&renderer);
    engine::AudioEngine::shared()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::FileUtils::shared()->setResourceRoot(std::string(argv[1]) + "/");

    GameApplication app;
    app.setTabletScale(1);
    app.setTabletRatio(engine::Point(1, 1));
    app.setRetinaScale(1);

    std::vector<int> levels;
    for (int level = 1; level <= kLevels; ++level) {
        levels.push_back(level);
    }
    const int largest = static_cast<int>(LevelTable::shared().largestDrawingLevel(argv[1]));
    if (largest > kLevels) {
        levels.push_back(largest);
    }
    int missed = 0;
    for (int level : levels) {
        for (int bot = 1; bot <= kBots; ++bot) {
            const std::string lines = recordRun(app, level, kLoadouts[bot - 1]);
            const std::string name = BotPlayback::runName(level, bot);
            if (lines.empty()) {
                std::fprintf(stderr, "%s: the run did not reach the goal, not written\n", name.c_str());
                ++missed;
                continue;
            }
            std::ofstream(outFolder + name, std::ios::binary) << lines;
            std::printf("%s\n", name.c_str());
        }
    }
    resetEngine();
    director->setRenderer(nullptr);
    // A missed run leaves its bot without one (it stays at the start); only
    // a recorder that reached no goal at all fails.
    return missed < static_cast<int>(levels.size()) * kBots ? 0 : 1;
}
