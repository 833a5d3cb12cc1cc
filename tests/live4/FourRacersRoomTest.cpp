#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/RedisServerProcess.h"
#include "tests/live4/RacerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kRacers = 4;
// Each run ends by itself back at the main menu after its race; this frame
// (60 a second, paced in real time on a live run) only ends a run stuck on
// the way, with its report. The way is the main menu, the tutorial, the
// lobby's wait for a room (a five-second boundary of the server clock plus
// three seconds), loading, the race and the results.
constexpr int kQuitFrame = 5400;
// A run still going this long after its quit frame is hung and is killed.
constexpr auto kGrace = std::chrono::seconds(20);
// The last lines of each run's log shown when a check fails.
constexpr size_t kLogTail = 15;

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of a report field, up to the next comma or brace.
std::string field(const std::string& json, const std::string& name) {
    std::smatch match;
    const std::regex pattern("\"" + name + "\": (\"[^\"]*\"|[^,}]*)");
    return std::regex_search(json, match, pattern) ? match[1].str() : std::string("(missing)");
}

// The report's finish times by live id.
std::map<int, double> finishTimes(const std::string& json) {
    std::map<int, double> times;
    std::smatch block;
    if (!std::regex_search(json, block, std::regex("\"finish_times\": \\{([^}]*)\\}"))) return times;
    const std::string inner = block[1].str();
    const std::regex entry("\"(\\d+)\": ([-0-9.e+]+)");
    for (auto it = std::sregex_iterator(inner.begin(), inner.end(), entry); it != std::sregex_iterator(); ++it) {
        times[std::stoi((*it)[1].str())] = std::stod((*it)[2].str());
    }
    return times;
}

// Four autoplaying programs started at once on one private redis-server:
// they should meet in one room, race and each see every finish.
class FourRacersRoom : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (RedisServerProcess::serverProgram().empty()) return;
        server_ = std::make_unique<RedisServerProcess>();
        if (!server_->start()) return;
        folder_ = std::make_unique<testing_support::TempFolder>();
        bound_ = folder_->write("bound.txt", "at " + std::to_string(kQuitFrame) + " quit\n");
        std::vector<std::unique_ptr<RacerProcess>> racers;
        for (int i = 1; i <= kRacers; ++i) racers.push_back(racer(i));
        for (auto& racer : racers) started_ = racer->start() && started_;
        waitForAll(racers);
        for (int i = 0; i < kRacers; ++i) {
            cleanExits_ += racers[i]->exitedCleanly();
            killed_ += racers[i]->wasKilled();
            reports_.push_back(readText(folder_->path("p" + std::to_string(i + 1) + "/r.json")));
        }
        server_->stop();
    }
    static void TearDownTestSuite() {
        folder_.reset();
        server_.reset();
    }

    static std::unique_ptr<RacerProcess> racer(int i) {
        const std::string name = "p" + std::to_string(i);
        const std::string saves = folder_->path(name);
        folder_->write(name + "/.keep", std::string());
        std::vector<std::string> arguments = {"--headless", "--live", "redis://127.0.0.1:" + std::to_string(server_->port()),
                                              "--autoplay", "--name", "P" + std::to_string(i), "--seed", std::to_string(i),
                                              "--save-dir", saves, "--report", saves + "/r.json", "--script", bound_};
        return std::make_unique<RacerProcess>(VORN_PROGRAM, std::move(arguments), folder_->path(name + ".log"));
    }

    static void waitForAll(std::vector<std::unique_ptr<RacerProcess>>& racers) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQuitFrame * 1000 / 60) + kGrace;
        auto allEnded = [&racers] {
            bool ended = true;
            for (auto& racer : racers) ended = racer->poll() && ended;
            return ended;
        };
        while (!allEnded() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (auto& racer : racers) racer->kill();
    }

    // What the runs logged of the road and the live link, and each one's
    // last lines: enough to see where a run stopped.
    static std::string logs() {
        const std::regex road("^(\\[autoplay\\]|\\[live\\]|vorn-race:).*");
        std::string text;
        for (int i = 1; i <= kRacers; ++i) {
            std::stringstream log(readText(folder_->path("p" + std::to_string(i) + ".log")));
            std::vector<std::string> lines;
            for (std::string line; std::getline(log, line);) lines.push_back(line);
            text += "--- P" + std::to_string(i) + "\n";
            for (size_t n = 0; n < lines.size(); ++n) {
                if (std::regex_match(lines[n], road) || n + kLogTail >= lines.size()) text += lines[n] + "\n";
            }
        }
        return text;
    }

    void SetUp() override {
        if (RedisServerProcess::serverProgram().empty()) GTEST_SKIP() << "redis-server is not installed";
        ASSERT_TRUE(folder_) << "redis-server did not start";
        ASSERT_TRUE(started_) << "vorn-race did not start: " << VORN_PROGRAM;
        ASSERT_EQ(killed_, 0) << "a run did not end in time\n" << logs();
        ASSERT_EQ(cleanExits_, kRacers) << logs();
        for (const std::string& report : reports_) ASSERT_FALSE(report.empty()) << logs();
    }

    static std::unique_ptr<RedisServerProcess> server_;
    static std::unique_ptr<testing_support::TempFolder> folder_;
    static std::string bound_;
    static bool started_;
    static int cleanExits_, killed_;
    static std::vector<std::string> reports_;
};

std::unique_ptr<RedisServerProcess> FourRacersRoom::server_;
std::unique_ptr<testing_support::TempFolder> FourRacersRoom::folder_;
std::string FourRacersRoom::bound_;
bool FourRacersRoom::started_ = true;
int FourRacersRoom::cleanExits_ = 0;
int FourRacersRoom::killed_ = 0;
std::vector<std::string> FourRacersRoom::reports_;

TEST_F(FourRacersRoom, AllMeetInOneRoomOfFour) {
    const std::string channel = field(reports_[0], "channel");
    EXPECT_NE(channel, "(missing)") << reports_[0];
    EXPECT_NE(channel, "\"\"") << reports_[0];
    for (const std::string& report : reports_) {
        EXPECT_EQ(field(report, "channel"), channel) << report;
        EXPECT_EQ(field(report, "racers"), std::to_string(kRacers)) << report;
    }
}

TEST_F(FourRacersRoom, EachHoldsItsOwnLiveIdFromOneToFour) {
    std::set<std::string> ids;
    for (const std::string& report : reports_) ids.insert(field(report, "local_live_id"));
    EXPECT_EQ(ids, (std::set<std::string>{"1", "2", "3", "4"}));
}

TEST_F(FourRacersRoom, EachRacesTheSameLevelAndSeesEveryFinish) {
    const std::string level = field(reports_[0], "level");
    for (const std::string& report : reports_) {
        EXPECT_EQ(field(report, "level"), level) << report;
        EXPECT_EQ(field(report, "state"), "\"finished\"") << report;
        const std::map<int, double> times = finishTimes(report);
        ASSERT_EQ(times.size(), static_cast<size_t>(kRacers)) << report;
        for (const auto& [id, seconds] : times) {
            EXPECT_GT(seconds, 0) << "racer " << id << ": " << report;
            EXPECT_LT(seconds, 800) << "racer " << id << " gave up or was lost: " << report;
        }
    }
}

}  // namespace
