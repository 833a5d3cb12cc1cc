#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ProgramProcess.h"
#include "tests/live4/LiveReport.h"
#include "tests/live4/RedisNodes.h"
#include "tests/support/TempFolder.h"

// Four autoplaying desktop programs started at once on private Redis
// servers (one, or the nodes of a cluster, the racers spread over them),
// each with its own save folder, log and report, run until they have all
// ended back at the main menu.
class LiveRoom {
public:
    // How the programs start: unseeded as players start them, or each with
    // a seed of its own.
    enum class Seeds { Unseeded, Fixed };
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

    explicit LiveRoom(Seeds seeds = Seeds::Unseeded, int nodes = 1);

    static bool serverInstalled(int nodes = 1) { return RedisNodes::installed(nodes); }

    // Starts the server and the programs and waits for them; false when the
    // server or a program did not start.
    bool run(const Watcher& watcher = nullptr);

    // Publishes message on every room channel the servers hold (not "world"
    // or "lobby"), as any client could; answers how many channels.
    int publishOnRooms(const std::string& message);

    // Racers by index from 0; racer i plays as "P<i+1>" (with seed i+1 when
    // seeded) on node i modulo the node count.
    ProgramProcess& racer(int index) { return *racers_[index]; }
    const LiveReport& report(int index) const { return reports_[index]; }
    std::string log(int index) const;
    // Whether a racer's race has started: it logged the end of its
    // countdown, or an early start on a message from a racer already going.
    bool raceStarted(int index) const;
    // Whether a racer was still running at the deadline and was killed.
    bool hung(int index) const { return hung_[index]; }
    // What the runs logged of the road and the live link, and each one's
    // last lines: enough to see where a run stopped.
    std::string logs() const;

private:
    std::unique_ptr<ProgramProcess> makeRacer(int index) const;
    void waitForAll(const Watcher& watcher);
    std::string saveFolder(int index) const;

    Seeds seeds_;
    int nodes_;
    RedisNodes servers_;
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::string bound_;
    std::vector<std::unique_ptr<ProgramProcess>> racers_;
    std::vector<LiveReport> reports_;
    std::vector<bool> hung_;
};
