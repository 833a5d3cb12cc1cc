/*
 * Runs the built game as a separate process and judges it by its exit status and the files it
 * leaves behind. Each test writes its script into a temporary folder, passes saves, reports and
 * pictures there by option, and reads the results after the process has ended.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

const std::string kProgram = std::string(VORN_BINARY_DIR) + "/vorn-race";

// The shell parses the arguments, so paths given here must not contain spaces. std::system returns
// a wait status, not an exit code, hence the macros; -1 stands for an end that was not a normal
// exit. Both output streams are discarded.
int runProgram(const std::string& arguments) {
    const int status = std::system((kProgram + " " + arguments + " 2>/dev/null >/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DesktopProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!std::ifstream(kProgram)) GTEST_SKIP() << "vorn-race is not built in " << VORN_BINARY_DIR;
    }
    testing_support::TempFolder folder;
};

TEST_F(DesktopProgramRunTest, ScriptedDeliveriesGiveTheSameReportEveryRun) {
    const std::string script = folder.write("script.txt",
                                            "at 5 callback nativeGiveCrystals 400 true\n"
                                            "at 6 callback nativeGiveCrystals -22 true\n"
                                            "at 7 callback nativeSetChatText \"hi %s\"\n"
                                            "at 90 quit\n");
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own save folder, otherwise the second would start from the balances
        // the first one saved.
        const std::string saves = folder.path("saves" + std::to_string(run));
        const std::string report = folder.path("report" + std::to_string(run) + ".json");
        ASSERT_EQ(runProgram("--headless --seed 7 --save-dir " + saves + " --script " + script + " --report " + report),
                  0);
        reports[run] = testing_support::TempFolder::readText(report);
    }
    // The whole text is compared, so a clock time or the save path in the report would make the
    // runs differ.
    EXPECT_EQ(reports[0], reports[1]);
    // The script's quit at 90 sets this count; no --frames option is given.
    EXPECT_NE(reports[0].find("\"frames\": 90"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("\"coins\": 600, \"bucks\": 22"), std::string::npos) << reports[0];
}

TEST_F(DesktopProgramRunTest, ScreenshotsOfChosenFrames) {
    const std::string script = folder.write("script.txt", "at 4 screenshot " + folder.path("scripted.png") + "\n");
    // Two ways to ask for a picture are used in one run: the option at frame 2 and the script at
    // frame 4, both inside the 6 frames.
    const int status = runProgram("--headless --frames 6 --save-dir " + folder.path("saves") + " --script " + script +
                                  " --screenshot " + folder.path("first.png") + " --at 2");
    // Only status 1 together with no first picture counts as lacking GL. Status 1 with the picture
    // present still fails at the next check.
    if (status == 1 && !std::ifstream(folder.path("first.png"))) GTEST_SKIP() << "no offscreen GL on this machine";
    ASSERT_EQ(status, 0);
    for (const char* name : {"first.png", "scripted.png"}) {
        const std::string bytes = testing_support::TempFolder::readText(folder.path(name));
        ASSERT_GT(bytes.size(), 8u) << name;
        // A PNG file opens with an eight-byte signature whose first byte is not text, so the
        // letters start at index 1.
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
    }
}

TEST_F(DesktopProgramRunTest, HelpAndBadOptions) {
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_EQ(runProgram("--screenshot x.png"), 2);
    EXPECT_EQ(runProgram("--live redis://nowhere"), 2);
    // The shell turns '' into an empty argument, so the program sees a name that is given but
    // empty.
    EXPECT_EQ(runProgram("--autoplay --name ''"), 2);
}

}  // namespace
