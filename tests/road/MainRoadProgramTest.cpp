#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kProgram = std::string(VORN_BINARY_DIR) + "/vorn-race";
// The run ends by itself back at the main menu; this bound only keeps a
// stuck run from hanging the test.
constexpr int kQuitFrame = 20000;
// What a new player holds before the first race.
constexpr int kStartingCoins = 200;
// Pictures are taken this many frames after a screen or a press shows.
constexpr int kShotDelay = 20;
const std::vector<std::string> kRoadScreens = {"IntroScene", "VornMenu",    "LoadingLive",
                                               "LoadingScene", "WinnersVorn"};

long fileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// The text of a field of the report, up to the next comma or brace.
std::string field(const std::string& json, const std::string& name) {
    std::smatch match;
    const std::regex pattern("\"" + name + "\": (\"[^\"]*\"|[^,}]*)");
    return std::regex_search(json, match, pattern) ? match[1].str() : std::string("(missing)");
}

// The finish times of the report's race by live id.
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

// The frame of a line the autopilot logged ("screen NAME at frame F",
// "press N at frame F"), or -1.
long loggedFrame(const std::string& log, const std::string& what) {
    std::smatch match;
    const std::regex line("\\[autoplay\\] " + what + " at frame (\\d+)");
    return std::regex_search(log, match, line) ? std::stol(match[1].str()) : -1;
}

// Pictures of the screens on the way, at frames the first run logged. The
// lobby's wait is not the same from run to run, so the race is taken well
// inside it and the short loading and results screens are left out.
std::vector<std::pair<std::string, long>> shotsFromLog(const std::string& log) {
    const std::vector<std::pair<std::string, long>> marks = {
        {"intro", loggedFrame(log, "screen IntroScene")},     {"main-menu", loggedFrame(log, "screen VornMenu")},
        {"tutorial-page-1", loggedFrame(log, "press 1")},     {"tutorial-page-2", loggedFrame(log, "press 2")},
        {"lobby", loggedFrame(log, "screen LoadingLive")},    {"race", loggedFrame(log, "screen Level<\\d+u>") + 600},
    };
    std::vector<std::pair<std::string, long>> shots;
    for (const auto& [name, frame] : marks) {
        if (frame >= 0) shots.emplace_back(name, frame + kShotDelay);
    }
    return shots;
}

// The main road played twice headless with the same seed: the first run
// finds the frames of its screens, the second takes their pictures and is
// checked; then a third launch on its save folder reads back the balances.
class MainRoadProgram : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::ifstream(kProgram)) return;
        folder_ = std::make_unique<testing_support::TempFolder>();
        const std::string bound = folder_->write("bound.txt", "at " + std::to_string(kQuitFrame) + " quit\n");
        const std::string road = " --headless --autoplay --seed 1 --name Tester --script " + bound;

        firstStatus_ = run(road + " --save-dir " + folder_->path("first") + " --report " + folder_->path("first.json"),
                           "first.log");
        log_ = testing_support::TempFolder::readText(folder_->path("first.log"));
        firstReport_ = testing_support::TempFolder::readText(folder_->path("first.json"));
        shots_ = shotsFromLog(log_);

        std::string pictures;
        for (const auto& [name, frame] : shots_) {
            pictures += " --screenshot " + folder_->path(name + ".png") + " --at " + std::to_string(frame);
        }
        status_ = run(road + " --save-dir " + folder_->path("saves") + " --report " + folder_->path("r.json") + pictures,
                      "second.log");
        report_ = testing_support::TempFolder::readText(folder_->path("r.json"));

        relaunchStatus_ = run(" --headless --frames 1 --save-dir " + folder_->path("saves") + " --report " +
                                  folder_->path("again.json"),
                              "again.log");
        relaunchReport_ = testing_support::TempFolder::readText(folder_->path("again.json"));
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static int run(const std::string& arguments, const std::string& logName) {
        const std::string command = kProgram + arguments + " >" + folder_->path(logName) + " 2>&1";
        return std::system(command.c_str());
    }

    void SetUp() override {
        if (!folder_) GTEST_SKIP() << "vorn-race is not built in " << VORN_BINARY_DIR;
        ASSERT_TRUE(exitedCleanly(firstStatus_)) << log_;
        ASSERT_TRUE(exitedCleanly(status_)) << testing_support::TempFolder::readText(folder_->path("second.log"));
        ASSERT_FALSE(report_.empty());
    }

    static std::unique_ptr<testing_support::TempFolder> folder_;
    static int firstStatus_, status_, relaunchStatus_;
    static std::string report_, firstReport_, relaunchReport_, log_;
    static std::vector<std::pair<std::string, long>> shots_;
};

std::unique_ptr<testing_support::TempFolder> MainRoadProgram::folder_;
int MainRoadProgram::firstStatus_ = -1;
int MainRoadProgram::status_ = -1;
int MainRoadProgram::relaunchStatus_ = -1;
std::string MainRoadProgram::report_;
std::string MainRoadProgram::firstReport_;
std::string MainRoadProgram::relaunchReport_;
std::string MainRoadProgram::log_;
std::vector<std::pair<std::string, long>> MainRoadProgram::shots_;

TEST_F(MainRoadProgram, GoesThroughEveryScreenOfTheRoadAndTakesItsPicture) {
    for (const std::string& screen : kRoadScreens) {
        EXPECT_NE(log_.find("screen " + screen + " at frame"), std::string::npos) << screen << "\n" << log_;
    }
    EXPECT_EQ(shots_.size(), 6u) << log_;
    for (const auto& [name, frame] : shots_) {
        EXPECT_GT(fileSize(folder_->path(name + ".png")), 0) << name << " at frame " << frame;
    }
}

TEST_F(MainRoadProgram, PressesPlayAndBothTutorialPagesAndLeavesTheResults) {
    for (const char* press : {"press 1 ", "press 2 ", "press 3 ", "press 4 "}) {
        EXPECT_NE(log_.find(press), std::string::npos) << press << "\n" << log_;
    }
    EXPECT_EQ(log_.find("press 5 "), std::string::npos) << log_;
}

TEST_F(MainRoadProgram, PlaysALiveBotRaceToItsFinish) {
    const int level = std::stoi(field(report_, "level"));
    EXPECT_GE(level, 1) << report_;
    EXPECT_LE(level, 12) << report_;
    EXPECT_EQ(field(report_, "state"), "\"finished\"") << report_;
    EXPECT_EQ(field(report_, "match_type"), std::to_string(GameApplication::kMatchTypeLive)) << report_;
    EXPECT_EQ(field(report_, "local_live_id"), "1") << report_;
    EXPECT_EQ(field(report_, "plays"), "1") << report_;
}

TEST_F(MainRoadProgram, EveryRacerGetsAFinishTime) {
    const std::map<int, double> times = finishTimes(report_);
    ASSERT_EQ(times.size(), 4u) << report_;
    for (const auto& [id, seconds] : times) {
        EXPECT_GT(seconds, 0) << "racer " << id << ": " << report_;
        EXPECT_LT(seconds, 800) << "racer " << id << " gave up or was lost: " << report_;
    }
}

TEST_F(MainRoadProgram, LeavesTheResultsBackToTheMainMenuAndEnds) {
    EXPECT_LT(std::stol(field(report_, "frames")), kQuitFrame) << report_;
    EXPECT_EQ(field(report_, "screen"), "\"VornMenu\"") << report_;
}

TEST_F(MainRoadProgram, TheSameSeedAndScriptGiveTheSameReport) {
    ASSERT_FALSE(firstReport_.empty());
    EXPECT_EQ(firstReport_, report_);
}

TEST_F(MainRoadProgram, PaysTheRaceAndSavesTheBalances) {
    const std::map<int, double> times = finishTimes(report_);
    ASSERT_EQ(times.count(1), 1u) << report_;
    int place = 1;
    for (const auto& [id, seconds] : times) place += id != 1 && seconds < times.at(1);
    const int coins = std::stoi(field(report_, "coins"));
    const int trophies = std::stoi(field(report_, "trophies"));
    if (place < 4) {
        EXPECT_TRUE(coins > kStartingCoins || trophies > 0) << "place " << place << " unpaid: " << report_;
    }
    ASSERT_TRUE(exitedCleanly(relaunchStatus_));
    for (const char* balance : {"coins", "bucks", "trophies", "plays"}) {
        EXPECT_EQ(field(relaunchReport_, balance), field(report_, balance)) << balance << ": " << relaunchReport_;
    }
}

}  // namespace
