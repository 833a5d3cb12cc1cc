#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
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

// A picture of each screen on the way: the frames where seed 1 shows them.
struct Shot {
    const char* screen;
    int frame;
};
const std::vector<Shot> kShots = {
    {"intro", 30},         {"main-menu", 120}, {"tutorial-page-1", 140}, {"tutorial-page-2", 170},
    {"lobby", 230},        {"loading", 340},   {"race", 1200},           {"results", 4085},
};

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long fileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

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

// One headless autoplay run of the main road for the whole suite.
class MainRoadProgram : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::ifstream(kProgram)) return;
        folder_ = std::make_unique<testing_support::TempFolder>();
        const std::string script = folder_->write("bound.txt", "at " + std::to_string(kQuitFrame) + " quit\n");
        std::string command = kProgram + " --headless --autoplay --seed 1 --name Tester --save-dir " +
                              folder_->path("saves") + " --report " + folder_->path("r.json") + " --script " +
                              script;
        for (const Shot& shot : kShots) {
            command += " --screenshot " + shotPath(shot) + " --at " + std::to_string(shot.frame);
        }
        command += " >" + folder_->path("log.txt") + " 2>&1";
        status_ = std::system(command.c_str());
        report_ = readText(folder_->path("r.json"));
        // A second launch on the same save folder reads back what was saved.
        const std::string relaunch = kProgram + " --headless --frames 1 --save-dir " + folder_->path("saves") +
                                     " --report " + folder_->path("again.json") + " >/dev/null 2>&1";
        relaunchStatus_ = std::system(relaunch.c_str());
        relaunchReport_ = readText(folder_->path("again.json"));
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        if (!folder_) GTEST_SKIP() << "vorn-race is not built in " << VORN_BINARY_DIR;
        ASSERT_TRUE(WIFEXITED(status_)) << readText(folder_->path("log.txt"));
        ASSERT_EQ(WEXITSTATUS(status_), 0);
        ASSERT_FALSE(report_.empty());
    }

    static std::string shotPath(const Shot& shot) { return folder_->path(std::string(shot.screen) + ".png"); }

    static std::unique_ptr<testing_support::TempFolder> folder_;
    static int status_;
    static std::string report_;
    static int relaunchStatus_;
    static std::string relaunchReport_;
};

std::unique_ptr<testing_support::TempFolder> MainRoadProgram::folder_;
int MainRoadProgram::status_ = -1;
std::string MainRoadProgram::report_;
int MainRoadProgram::relaunchStatus_ = -1;
std::string MainRoadProgram::relaunchReport_;

TEST_F(MainRoadProgram, TakesAPictureOfEachScreen) {
    for (const Shot& shot : kShots) {
        EXPECT_GT(fileSize(shotPath(shot)), 0) << shot.screen;
    }
}

TEST_F(MainRoadProgram, PlaysALiveBotRaceToItsFinish) {
    const int level = std::stoi(field(report_, "level"));
    EXPECT_GE(level, 1) << report_;
    EXPECT_LE(level, 12) << report_;
    EXPECT_EQ(field(report_, "state"), "\"finished\"") << report_;
    EXPECT_EQ(field(report_, "local_live_id"), "1") << report_;
    EXPECT_EQ(field(report_, "match_type"), std::to_string(GameApplication::kMatchTypeLive)) << report_;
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

TEST_F(MainRoadProgram, PaysTheRaceAndSavesTheBalances) {
    const int coins = std::stoi(field(report_, "coins"));
    const int trophies = std::stoi(field(report_, "trophies"));
    EXPECT_TRUE(coins > kStartingCoins || trophies > 0) << "nothing paid: " << report_;
    ASSERT_TRUE(WIFEXITED(relaunchStatus_));
    ASSERT_EQ(WEXITSTATUS(relaunchStatus_), 0);
    for (const char* balance : {"coins", "bucks", "trophies", "plays"}) {
        EXPECT_EQ(field(relaunchReport_, balance), field(report_, balance)) << balance << ": " << relaunchReport_;
    }
}

}  // namespace
