/*
 * Plays one live race with real processes: it starts the Redis servers, launches the racers, waits
 * for them to end and reads the reports they saved in a temporary folder. During the wait a
 * watcher is called about ten times a second and may read logs or publish on the rooms. The hung
 * flags and reports are filled only after the racers have ended or been stopped, so they must not
 * be read earlier.
 */
#include "tests/live4/LiveRoom.h"

#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/TempFolder.h"

namespace {

// The last lines of each run's log shown with the road.
constexpr size_t kLogTail = 15;

}  // namespace

LiveRoom::LiveRoom(Seeds seeds, int nodes) : seeds_(seeds), nodes_(nodes) {}

bool LiveRoom::run(const Watcher& watcher) {
    folder_ = std::make_unique<testing_support::TempFolder>();
    folder_->write("redis/.keep", std::string());
    if (!servers_.start(nodes_, folder_->path("redis"))) return false;
    // Each racer gets this script, so a program whose race never finishes still quits by itself.
    bound_ = folder_->write("bound.txt", "at " + std::to_string(kQuitFrame) + " quit\n");
    bool started = true;
    for (int i = 0; i < kRacers; ++i) {
        racers_.push_back(makeRacer(i));
        // start() comes first in the condition, so the remaining racers are launched even after
        // one has failed.
        started = racers_.back()->start() && started;
    }
    waitForAll(watcher);
    for (int i = 0; i < kRacers; ++i) {
        reports_.emplace_back(testing_support::TempFolder::readText(saveFolder(i) + "/r.json"));
    }
    servers_.stop();
    return started;
}

std::string LiveRoom::saveFolder(int index) const { return folder_->path("p" + std::to_string(index + 1)); }

std::unique_ptr<ProgramProcess> LiveRoom::makeRacer(int index) const {
    const std::string number = std::to_string(index + 1);
    const std::string saves = saveFolder(index);
    folder_->write("p" + number + "/.keep", std::string());
    // With three nodes the four racers go to nodes 0, 1, 2 and 0.
    const int node = index % servers_.size();
    std::vector<std::string> arguments = {"--headless", "--live", "redis://127.0.0.1:" + std::to_string(servers_.port(node)),
                                          "--autoplay", "--name", "P" + number, "--verbose",
                                          "--save-dir", saves, "--report", saves + "/r.json", "--script", bound_};
    // Fixed seeds differ between racers: P1 gets 1, P2 gets 2.
    if (seeds_ == Seeds::Fixed) arguments.insert(arguments.end(), {"--seed", number});
    return std::make_unique<ProgramProcess>(VORN_PROGRAM, std::move(arguments), folder_->path("p" + number + ".log"));
}

void LiveRoom::waitForAll(const Watcher& watcher) {
    // Turns frames into time at 60 a second, so 3600 frames would be 60000 ms, and adds the grace
    // period.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQuitFrame * 1000 / 60) + kGrace;
    auto allEnded = [this] {
        bool ended = true;
        // poll() stands first so that each process is polled on every pass, not just those before
        // the first one still running.
        for (auto& racer : racers_) ended = racer->poll() && ended;
        return ended;
    };
    while (!allEnded() && std::chrono::steady_clock::now() < deadline) {
        if (watcher) watcher(*this);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (auto& racer : racers_) {
        // Must be read before kill(), after which a stuck racer could no longer be told from one
        // that ended.
        hung_.push_back(!racer->poll());
        racer->kill();
    }
}

// A node lists only the channels subscribed on it; publishing on any node
// reaches the subscribers of all.
int LiveRoom::publishOnRooms(const std::string& message) {
    std::set<std::string> rooms;
    for (int node = 0; node < servers_.size(); ++node) {
        // The pattern takes only channels with an underscore in their name, which leaves out ones
        // such as "world". The set counts a room once even if several nodes list it.
        std::stringstream channels(servers_.cli(node, {"PUBSUB", "CHANNELS", "*_*"}));
        for (std::string channel; std::getline(channels, channel);) {
            if (!channel.empty()) rooms.insert(channel);
        }
    }
    for (const std::string& room : rooms) servers_.cli(0, {"PUBLISH", room, message});
    return static_cast<int>(rooms.size());
}

std::string LiveRoom::log(int index) const { return testing_support::TempFolder::readText(racers_[index]->logPath()); }

// Reads the whole log on each call; either of the two start lines counts.
bool LiveRoom::raceStarted(int index) const {
    const std::string text = log(index);
    return text.find("Start reg!") != std::string::npos || text.find("Early Start!") != std::string::npos;
}

std::string LiveRoom::logs() const {
    const std::regex road("^(\\[autoplay\\]|\\[live\\]|vorn-race:).*|.*(DISCONNECT|Start reg|Early Start!).*");
    std::string text;
    for (int i = 0; i < static_cast<int>(racers_.size()); ++i) {
        std::stringstream log(this->log(i));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        text += "--- P" + std::to_string(i + 1) + "\n";
        for (size_t n = 0; n < lines.size(); ++n) {
            // Keeps lines that match the pattern plus the last 15: in a log of 100 lines, those
            // from index 85 on.
            if (std::regex_match(lines[n], road) || n + kLogTail >= lines.size()) text += lines[n] + "\n";
        }
    }
    return text;
}
