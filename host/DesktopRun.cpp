/*
 * Runs the game from start to exit: sets up log, save folder, clock, messaging and host, then
 * steps frames until a limit, a quit, a closed window, a signal or the autopilot's end, and
 * finally writes the report and tears everything down. Each turn of the loop runs the script's
 * events first, then the host's deliveries, the director's step and the pictures. Time comes
 * either from the system or from the frame number, and realTime_ decides which. The game is
 * reached through optional hooks in game_, each tested before it is called.
 */
#include "host/DesktopRun.h"

#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RandomSeed.h"
#include "engine/TimeOfDay.h"
#include "host/DesktopCallbackCall.h"
#include "host/DesktopHostPlatform.h"
#include "host/DesktopLog.h"
#include "host/DesktopReport.h"
#include "host/DesktopScreenshots.h"
#include "host/DesktopStopSignals.h"
#include "host/DesktopWindow.h"
#include "host/HostCallbacks.h"
#include "host/LocalLiveBus.h"
#include "host/LocalLiveHub.h"
#include "host/RedisLiveBus.h"

namespace host {

namespace {

// Reads the system clock directly, so it is unaffected by the time source installClock gives the
// engine.
double wallSeconds() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec + now.tv_usec / 1e6;
}

}  // namespace

DesktopRun::DesktopRun(DesktopOptions options, DesktopScript script, DesktopGame game)
    : options_(std::move(options)), script_(std::move(script)), game_(std::move(game)) {}

DesktopRun::~DesktopRun() = default;

// Multiplying the frame number instead of adding up steps keeps rounding errors from piling up,
// and every read within one frame gives the same time.
double DesktopRun::now() const { return startSeconds_ + frame_ * kFrameSeconds; }

// The order matters: the window decides realTime_, which decides the start time and the clock;
// installClock creates the hub the local bus needs; and the platform is installed before the game
// is launched. On false, run calls tearDown, which copes with a half-finished setup.
bool DesktopRun::setUp() {
    log_ = std::make_unique<DesktopLog>();
    if (!log_->open(options_.verbose, options_.logPath)) {
        std::fprintf(stderr, "vorn-race: cannot write %s\n", options_.logPath.c_str());
        return false;
    }
    std::error_code folderError;
    std::filesystem::create_directories(options_.saveDir, folderError);
    if (folderError) {
        std::fprintf(stderr, "vorn-race: cannot create %s: %s\n", options_.saveDir.c_str(),
                     folderError.message().c_str());
        return false;
    }
    if (options_.hasSeed) {
        engine::RandomSeed::useFixed(options_.seed);
    }
    engine::FileUtils* files = engine::FileUtils::shared();
    files->setWritablePath(options_.saveDir);
    files->setResourceRoot(options_.assetDir);

    openWindow();
    // Tests the window itself and not the option, so a run whose window failed to open gets the
    // frame clock unless it uses Redis.
    realTime_ = options_.liveRedis || window_;
    // A seeded headless run starts its clock at a fixed moment, so the same seed
    // and script meet the same five-second lobby boundaries and give the same report.
    startSeconds_ = (!realTime_ && options_.hasSeed) ? kSeededStartSeconds : wallSeconds();
    installClock();
    std::unique_ptr<LiveBus> bus;
    if (options_.liveRedis) {
        bus = std::make_unique<RedisLiveBus>(options_.redisHost, options_.redisPort);
    } else {
        bus = std::make_unique<LocalLiveBus>(hub_);
    }
    // The process id keeps programs running side by side on one machine apart: process 4711
    // becomes "desktop-4711".
    platform_ = std::make_unique<DesktopHostPlatform>(std::move(bus), "desktop-" + std::to_string(getpid()));
    answerNameDialog();
    HostPlatform::install(platform_.get());

    screenshots_ = std::make_unique<DesktopScreenshots>(options_.windowWidth, options_.windowHeight);
    for (const DesktopOptions::Screenshot& screenshot : options_.screenshots) {
        screenshots_->add(screenshot.frame, screenshot.path);
    }
    if (game_.launch) game_.launch(options_.windowWidth, options_.windowHeight);
    // The argument is true only when no --level was given, that is, when no level is opened on the
    // next line.
    if (options_.autoplay && game_.startAutoplay) game_.startAutoplay(!options_.hasLevel);
    if (options_.hasLevel && game_.openLevel) game_.openLevel(options_.level);
    return true;
}

void DesktopRun::openWindow() {
    if (options_.headless) return;
    window_ = std::make_unique<DesktopWindow>();
    if (!window_->open(options_.windowWidth, options_.windowHeight)) {
        std::fprintf(stderr, "vorn-race: no window can be opened; running headless\n");
        // From here on a null window_ means headless, both for the clock and for the way pictures
        // are taken.
        window_.reset();
    }
}

// The name dialog takes the nickname of the command line; without one the
// autopilot types its own, as a player would, and otherwise the dialog
// waits for a script's answer.
void DesktopRun::answerNameDialog() {
    if (!options_.nickname.empty()) {
        platform_->dialogs().setNickname(options_.nickname, "the command line");
    } else if (options_.autoplay) {
        platform_->dialogs().setNickname(kAutopilotNickname, "the autopilot");
    }
}

// Headless runs on the in-process bus keep a clock of their own that moves
// with the frames; everything else runs on the system clock.
void DesktopRun::installClock() {
    if (realTime_) {
        hub_ = std::make_shared<LocalLiveHub>();
        return;
    }
    // The function keeps a pointer to this object, so tearDown has to remove it before the object
    // goes away.
    engine::setTimeOfDaySource([this](struct timeval* out) {
        const double seconds = now();
        out->tv_sec = static_cast<time_t>(seconds);
        // Splits seconds into whole and millionths: 12.25 becomes 12 and 250000.
        out->tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(out->tv_sec)) * 1e6);
        return true;
    });
    hub_ = std::make_shared<LocalLiveHub>([this] { return now(); });
}

// One frame: the host's deliveries, the director's step, the pictures due;
// false once the window was closed.
bool DesktopRun::stepFrame() {
    if (window_ && !window_->beforeFrame()) return false;
    if (!window_) screenshots_->beforeFrame(frame_);
    // Deliveries come before the director's step, so the game can react to a message in the same
    // frame.
    platform_->beginFrame(kFrameSeconds);
    engine::Director::shared()->mainLoop(static_cast<float>(kFrameSeconds));
    const bool saved = window_ ? screenshots_->afterWindowFrame(frame_, *window_) : screenshots_->afterFrame(frame_);
    // Once set, failed_ stays set: a later good picture does not hide an earlier failure from the
    // exit code.
    failed_ = !saved || failed_;
    if (window_) window_->afterFrame();
    if (realTime_) paceRealTime(frame_);
    return true;
}

// Also runs after a failed setUp, when some of the pointers are still null; resetting those does
// nothing. The log goes last, so that lines logged while the director ends still reach the file.
void DesktopRun::tearDown() {
    screenshots_.reset();
    window_.reset();
    // The installed pointer does not own the platform, so it is taken back before platform_ is
    // destroyed with this object.
    HostPlatform::install(nullptr);
    engine::setTimeOfDaySource(nullptr);
    engine::Director::shared()->end();
    log_.reset();
}

void DesktopRun::runEvent(const DesktopScript::Event& event, long frame) {
    engine::Director* director = engine::Director::shared();
    const float x = static_cast<float>(event.x);
    const float y = static_cast<float>(event.y);
    std::string error;
    switch (event.kind) {
        case DesktopScript::Kind::TouchBegan:
            director->handleTouchBegan(event.touchId, x, y);
            break;
        case DesktopScript::Kind::TouchMoved:
            director->handleTouchMoved(event.touchId, x, y);
            break;
        case DesktopScript::Kind::TouchEnded:
            director->handleTouchEnded(event.touchId, x, y);
            break;
        case DesktopScript::Kind::Tilt: {
            engine::Acceleration tilt;
            tilt.x = event.x;
            tilt.y = event.y;
            tilt.z = event.z;
            director->handleAcceleration(tilt);
            break;
        }
        case DesktopScript::Kind::Background:
            if (game_.enterBackground) game_.enterBackground();
            break;
        case DesktopScript::Kind::Foreground:
            if (game_.enterForeground) game_.enterForeground();
            break;
        case DesktopScript::Kind::Screenshot:
            // Events run before stepFrame, so a picture asked for here is still in time for the
            // same frame.
            screenshots_->add(frame, event.text);
            break;
        case DesktopScript::Kind::Callback:
            // Without a receiver the event is dropped silently. A call that cannot be made is
            // printed, but the run goes on and its exit code is not affected.
            if (HostCallbacks* callbacks = platform_->receiver()) {
                if (!DesktopCallbackCall::invoke(*callbacks, event.text, event.args, error)) {
                    std::fprintf(stderr, "vorn-race: frame %ld: %s\n", frame, error.c_str());
                }
            }
            break;
        // runEventsOf stops at a quit before it gets here; the case only completes the switch.
        case DesktopScript::Kind::Quit:
            break;
    }
}

// Runs the script's events of the frame; false at a quit.
bool DesktopRun::runEventsOf(long frame) {
    for (const DesktopScript::Event& event : script_.eventsAt(frame)) {
        // Events listed before the quit in the same frame have already run; those after it are
        // skipped.
        if (event.kind == DesktopScript::Kind::Quit) return false;
        runEvent(event, frame);
    }
    return true;
}

void DesktopRun::paceRealTime(long frame) const {
    // The due time counts from the start of the run, not from the previous frame, so after a slow
    // frame the next ones skip their sleep until they have caught up. The start time is taken
    // before the game launches, so a long launch is caught up in the same way.
    const double due = startSeconds_ + (frame + 1) * kFrameSeconds;
    const double wait = due - wallSeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Races end by leaving their screen and live rooms by leaving their
// channel, so the report keeps the last of each seen.
void DesktopRun::noteRace() {
    // A fresh object is filled each time and replaces the kept one only when the hook returns
    // true, so the last good answer survives.
    DesktopReport::Race race;
    if (game_.race && game_.race(race)) {
        race_ = std::move(race);
        hasRace_ = true;
    }
    DesktopReport::Live live;
    if (game_.live && game_.live(live)) {
        live_ = std::move(live);
        hasLive_ = true;
    }
}

// Must run before tearDown, since it reads the running scene and asks the game for its balances.
// Without a report path there is nothing to write, which counts as success.
bool DesktopRun::writeReport() const {
    if (options_.reportPath.empty()) return true;
    DesktopReport report;
    report.frames = frame_;
    report.screen = DesktopReport::screenName(engine::Director::shared()->getRunningScene(), game_.screenClass);
    report.hasBalances = game_.balances && game_.balances(report.balances);
    report.hasRace = hasRace_;
    report.race = race_;
    // A session still open is preferred; the one kept by noteRace fills in when the game has none
    // now.
    report.hasLive = game_.live && game_.live(report.live);
    if (!report.hasLive && hasLive_) {
        report.live = live_;
        report.hasLive = true;
    }
    // These counts come from the host and cover the whole run, replacing whatever the game filled
    // in, even if the session shown is only the last one.
    report.live.sent = platform_->sentCount();
    report.live.received = platform_->receivedCount();
    if (!report.write(options_.reportPath)) {
        std::fprintf(stderr, "vorn-race: cannot write %s\n", options_.reportPath.c_str());
        return false;
    }
    return true;
}

int DesktopRun::run() {
    const DesktopStopSignals signals;
    if (!setUp()) {
        tearDown();
        return 1;
    }
    for (; options_.frames < 0 || frame_ < options_.frames; ++frame_) {
        // Evaluated left to right, so a quit at frame 10 ends the run before frame 10 is stepped,
        // and the report says 10 frames, 0 to 9. A signal that arrives during a frame is noticed
        // here on the next turn.
        if (DesktopStopSignals::received() || !runEventsOf(frame_) || !stepFrame()) break;
        noteRace();
        if (options_.autoplay && options_.frames < 0 && game_.autoplayDone && game_.autoplayDone()) break;
    }
    // Read once, so the message and the exit code agree even if another signal arrives while the
    // report is written.
    const int stoppedBy = DesktopStopSignals::received();
    if (stoppedBy) {
        std::fprintf(stderr, "vorn-race: stopped by signal %d at frame %ld\n", stoppedBy, frame_);
    }
    // The call stands before failed_ in both conditions, so missed pictures are reported and the
    // report is written even after an earlier failure.
    failed_ = !screenshots_->reportMissed(frame_) || failed_;
    failed_ = !writeReport() || failed_;
    tearDown();
    // Follows the shell's convention for signals, 130 for SIGINT (2) and 143 for SIGTERM (15), and
    // takes precedence over the plain failure code.
    if (stoppedBy) return 128 + stoppedBy;
    return failed_ ? 1 : 0;
}

}  // namespace host
