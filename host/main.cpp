// The desktop program: runs the game's launch and frame loop with the desktop
// host, driven by the command line and an optional event script.
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Classes/app/GameApplication.h"
#include "Classes/app/StartupEntry.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TimeOfDay.h"
#include "host/DesktopHostPlatform.h"
#include "host/DesktopOptions.h"
#include "host/DesktopReport.h"
#include "host/DesktopScript.h"
#include "host/HostPlatform.h"
#include "host/LocalLiveBus.h"
#include "host/LocalLiveHub.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Headless runs keep their own clock: the wall time at start plus the frames run.
struct FrameClock {
    double startSeconds = 0;
    long frame = 0;

    double now() const { return startSeconds + frame * kFrameSeconds; }
};

double wallSeconds() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec + now.tv_usec / 1e6;
}

void runEvent(const host::DesktopScript::Event& event) {
    engine::Director* director = engine::Director::shared();
    GameApplication* app = GameApplication::sharedApplication();
    const float x = static_cast<float>(event.x);
    const float y = static_cast<float>(event.y);
    switch (event.kind) {
        case host::DesktopScript::Kind::TouchBegan:
            director->handleTouchBegan(event.touchId, x, y);
            break;
        case host::DesktopScript::Kind::TouchMoved:
            director->handleTouchMoved(event.touchId, x, y);
            break;
        case host::DesktopScript::Kind::TouchEnded:
            director->handleTouchEnded(event.touchId, x, y);
            break;
        case host::DesktopScript::Kind::Tilt: {
            engine::Acceleration tilt;
            tilt.x = event.x;
            tilt.y = event.y;
            tilt.z = event.z;
            director->handleAcceleration(tilt);
            break;
        }
        case host::DesktopScript::Kind::Background:
            app->applicationDidEnterBackground();
            break;
        case host::DesktopScript::Kind::Foreground:
            app->applicationWillEnterForeground();
            break;
        case host::DesktopScript::Kind::Quit:
            break;
    }
}

host::DesktopReport makeReport(long frames) {
    host::DesktopReport report;
    report.frames = frames;
    report.screen = host::DesktopReport::screenName(engine::Director::shared()->getRunningScene());
    if (GameApplication* app = GameApplication::sharedApplication()) {
        report.hasBalances = true;
        report.balances.coins = app->getCoins();
        report.balances.bucks = app->getCash();
        report.balances.trophies = app->getRanking();
        report.balances.plays = app->getPlays();
    }
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    host::DesktopOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "vorn-race: %s\n%s", error.c_str(), host::DesktopOptions::usage());
        return 2;
    }
    host::DesktopScript script;
    if (!options.scriptPath.empty() && !script.load(options.scriptPath, error)) {
        std::fprintf(stderr, "vorn-race: %s: %s\n", options.scriptPath.c_str(), error.c_str());
        return 2;
    }
    if (!options.headless) {
        std::fprintf(stderr, "vorn-race: no window on this build; running headless\n");
    }
    std::error_code folderError;
    std::filesystem::create_directories(options.saveDir, folderError);
    if (folderError) {
        std::fprintf(stderr, "vorn-race: cannot create %s: %s\n", options.saveDir.c_str(),
                     folderError.message().c_str());
        return 1;
    }
    if (options.hasSeed) {
        srand48(options.seed);
    }

    engine::FileUtils* files = engine::FileUtils::shared();
    files->setWritablePath(options.saveDir);
    files->setResourceRoot(options.assetDir.empty() ? std::string(VORN_DEFAULT_ASSET_DIR) + "/" : options.assetDir);

    FrameClock clock;
    clock.startSeconds = wallSeconds();
    engine::setTimeOfDaySource([&clock](struct timeval* out) {
        const double now = clock.now();
        out->tv_sec = static_cast<time_t>(now);
        out->tv_usec = static_cast<suseconds_t>((now - static_cast<double>(out->tv_sec)) * 1e6);
        return true;
    });
    auto hub = std::make_shared<host::LocalLiveHub>([&clock] { return clock.now(); });
    host::DesktopHostPlatform platform(std::make_unique<host::LocalLiveBus>(hub), "desktop-" + std::to_string(getpid()));
    host::HostPlatform::install(&platform);

    StartupEntry::nativeInit(options.windowWidth, options.windowHeight);

    engine::Director* director = engine::Director::shared();
    bool quit = false;
    for (; !quit && (options.frames < 0 || clock.frame < options.frames); ++clock.frame) {
        for (const host::DesktopScript::Event& event : script.eventsAt(clock.frame)) {
            runEvent(event);
            quit = quit || event.kind == host::DesktopScript::Kind::Quit;
        }
        if (quit) {
            break;
        }
        platform.beginFrame(kFrameSeconds);
        director->mainLoop(static_cast<float>(kFrameSeconds));
    }

    const long framesRun = clock.frame;
    if (!options.reportPath.empty() && !makeReport(framesRun).write(options.reportPath)) {
        std::fprintf(stderr, "vorn-race: cannot write %s\n", options.reportPath.c_str());
    }
    host::HostPlatform::install(nullptr);
    engine::setTimeOfDaySource(nullptr);
    director->end();
    return 0;
}
