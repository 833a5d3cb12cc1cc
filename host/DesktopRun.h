#pragma once

#include <memory>
#include <string>

#include "host/DesktopGame.h"
#include "host/DesktopOptions.h"
#include "host/DesktopReport.h"
#include "host/DesktopScript.h"

namespace host {

class DesktopHostPlatform;
class DesktopLog;
class DesktopScreenshots;
class DesktopWindow;
class LocalLiveHub;

// One run of the desktop program: installs the desktop host (the
// in-process bus or Redis) and the game's callbacks, launches the game
// through its start-up entry and steps its frames until the frame count,
// a script's quit, or the end. Headless runs on the in-process bus step
// fixed 1/60 s frames as fast as they can, with the time of day and the
// server time advancing with the frames from the start of the run; runs on
// Redis and runs in a window pace their frames in real time. SIGTERM and
// SIGINT stop the run at the next frame, with its report written.
class DesktopRun {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // 2026-01-01 00:00:00 UTC: where the clock of a seeded headless run starts.
    static constexpr double kSeededStartSeconds = 1767225600.0;

    DesktopRun(DesktopOptions options, DesktopScript script, DesktopGame game);
    ~DesktopRun();

    // The nickname the autopilot types into the name dialog when the
    // command line gives none.
    static constexpr char kAutopilotNickname[] = "Newcomer";

    // The exit status: 0; 1 when the run could not be set up, or a
    // screenshot asked for was not taken or the report could not be written;
    // 128 plus the signal's number when a signal stopped the run.
    int run();

private:
    bool setUp();
    void openWindow();
    void answerNameDialog();
    void installClock();
    bool stepFrame();
    void tearDown();
    bool runEventsOf(long frame);
    void runEvent(const DesktopScript::Event& event, long frame);
    void paceRealTime(long frame) const;
    double now() const;
    void noteRace();
    bool writeReport() const;

    DesktopOptions options_;
    DesktopScript script_;
    DesktopGame game_;
    double startSeconds_ = 0;
    long frame_ = 0;
    bool failed_ = false;
    bool realTime_ = false;
    // The running race, or the last one of the run once it has ended.
    bool hasRace_ = false;
    DesktopReport::Race race_;
    // The live room the game is in, or the last one of the run once left.
    bool hasLive_ = false;
    DesktopReport::Live live_;
    std::unique_ptr<DesktopLog> log_;
    std::shared_ptr<LocalLiveHub> hub_;
    std::unique_ptr<DesktopHostPlatform> platform_;
    std::unique_ptr<DesktopScreenshots> screenshots_;
    std::unique_ptr<DesktopWindow> window_;
};

}  // namespace host
