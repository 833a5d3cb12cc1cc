#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/RedisServerProcess.h"
#include "tests/live4/LiveReport.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempFolder.h"

// Four autoplaying desktop programs started at once on one private
// redis-server, each with its own save folder, log and report, run until
// they have all ended back at the main menu.
class LiveRoom {
public:
    static constexpr int kRacers = 4;
    // Each run ends by itself after its race; this frame (60 a second, paced
    // in real time on a live run) only ends a run stuck on the way, with its
    // report. The way is the main menu, the tutorial, the lobby's wait for a
    // room (a five-second boundary of the server clock plus three seconds),
    // loading, the race and the results.
    static constexpr int kQuitFrame = 6600;
    // A run still going this long after its quit frame is hung and is killed.
    static constexpr std::chrono::seconds kGrace{20};

    // Called about ten times a second while the programs run.
    using Watcher = std::function<void(LiveRoom& room)>;

    static bool serverInstalled();

    // Starts the server and the programs and waits for them; false when the
    // server or a program did not start.
    bool run(const Watcher& watcher = nullptr);

    // Racers by index from 0; racer i plays as "P<i+1>" with seed i+1.
    ProgramProcess& racer(int index) { return *racers_[index]; }
    const LiveReport& report(int index) const { return reports_[index]; }
    std::string log(int index) const;
    // Whether a racer was still running at the deadline and was killed.
    bool hung(int index) const { return hung_[index]; }
    // What the runs logged of the road and the live link, and each one's
    // last lines: enough to see where a run stopped.
    std::string logs() const;

private:
    std::unique_ptr<ProgramProcess> makeRacer(int index) const;
    void waitForAll(const Watcher& watcher);
    std::string saveFolder(int index) const;

    std::unique_ptr<RedisServerProcess> server_;
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::string bound_;
    std::vector<std::unique_ptr<ProgramProcess>> racers_;
    std::vector<LiveReport> reports_;
    std::vector<bool> hung_;
};
