// The desktop program: the game with the desktop host, driven by the
// command line and an optional event script.
#include <cstdio>

#include "Classes/app/GameApplication.h"
#include "Classes/app/StartupEntry.h"
#include "Classes/game/VornGame.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/MainRoadAutopilot.h"
#include "Classes/race/GameNode.h"
#include "engine/Director.h"
#include "host/DesktopGame.h"
#include "host/DesktopOptions.h"
#include "host/DesktopRun.h"
#include "host/DesktopScript.h"

namespace {

const char* stateName(GameState state) {
    switch (state) {
        case GameStateWaiting: return "waiting";
        case GameStateRacing: return "racing";
        case GameStateFinished: return "finished";
        case GameStateGaveUp: return "gaveup";
    }
    // Reached only for a value outside the four listed states; it keeps the function from running
    // off its end.
    return "waiting";
}

// Fills out for the race on screen. It returns false, with out untouched, when there is no
// application yet or no race is running.
bool raceState(host::DesktopReport::Race& out) {
    const GameApplication* app = GameApplication::sharedApplication();
    const GameNode* race = app ? app->getGame() : nullptr;
    if (!race) return false;
    out.level = race->getLevelNumber();
    out.state = stateName(race->getGameState());
    out.matchType = app->getMatchType();
    out.live = out.matchType == GameApplication::kMatchTypeLive;
    if (out.live) {
        const VornLiveManager* live = VornLiveManager::sharedManager();
        out.localLiveId = live->getMyLiveID();
        // Entries are appended and not replaced, so out should come in with an empty list. Outside
        // live matches the list and localLiveId are left as they came.
        for (const LivePlayer* racer : live->getLivePlayers()) {
            out.finishTimes.emplace_back(racer->getLiveID(), racer->getFinishTime());
        }
    }
    return true;
}

bool liveState(host::DesktopReport::Live& out) {
    const VornLiveManager* live = VornLiveManager::sharedManager();
    // An empty channel name is taken as "not in a live session". The application is tested first,
    // so without one the manager is not asked for its channel.
    if (!GameApplication::sharedApplication() || live->getMyChannel().empty()) return false;
    out.channel = live->getMyChannel();
    out.racers = static_cast<int>(live->getLivePlayers().size());
    return true;
}

// Gathers the game's side of the desktop host as a set of functions. They capture nothing and look
// up the application, race or autopilot when called, because this table is built before the game
// is launched.
host::DesktopGame theGame() {
    host::DesktopGame game;
    game.launch = StartupEntry::nativeInit;
    game.openLevel = [](int level) { engine::Director::shared()->replaceScene(LoadingScene::scene(level)); };
    game.startAutoplay = [](bool mainRoad) { MainRoadAutopilot::install(mainRoad); };
    game.autoplayDone = [] {
        const MainRoadAutopilot* autopilot = MainRoadAutopilot::installed();
        // Without an installed autopilot the answer is false, so a run that never started one is
        // not reported as done.
        return autopilot && autopilot->isDone();
    };
    game.race = raceState;
    // Every race level is the race screen.
    game.screenClass = [](const engine::Node& node) {
        // The cast goes by the node's real type, so classes derived from GameNode match as well;
        // other screens give an empty string.
        return std::string(dynamic_cast<const GameNode*>(&node) ? "GameNode" : "");
    };
    game.live = liveState;
    game.enterBackground = [] {
        if (GameApplication* app = GameApplication::sharedApplication()) app->applicationDidEnterBackground();
    };
    game.enterForeground = [] {
        if (GameApplication* app = GameApplication::sharedApplication()) app->applicationWillEnterForeground();
    };
    game.balances = [](host::DesktopReport::Balances& out) {
        const GameApplication* app = GameApplication::sharedApplication();
        if (!app) return false;
        // The braces fill the fields by position, so this order must match the declaration of
        // Balances.
        out = {app->getCoins(), app->getCash(), app->getRanking(), app->getPlays()};
        return true;
    };
    return game;
}

}  // namespace

// Exits with 2 when the options or the script can't be read and with 0 after printing help;
// otherwise the run's own result is the exit code.
int main(int argc, char** argv) {
    host::DesktopOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "vorn-race: %s\n%s", error.c_str(), host::DesktopOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(host::DesktopOptions::usage(), stdout);
        return 0;
    }
    if (options.assetDir.empty()) {
        // The slash is joined on by the compiler, so the macro has to be a string literal.
        options.assetDir = VORN_DEFAULT_ASSET_DIR "/";
    }
    host::DesktopScript script;
    // The script is loaded before the game is installed, so an unreadable one ends the program
    // before any game code runs. Without a script path the script stays empty.
    if (!options.scriptPath.empty() && !script.load(options.scriptPath, error)) {
        std::fprintf(stderr, "vorn-race: %s: %s\n", options.scriptPath.c_str(), error.c_str());
        return 2;
    }
    VornGame::install();
    // Both options and script are moved from here and must not be read afterwards.
    host::DesktopRun run(std::move(options), std::move(script), theGame());
    return run.run();
}
