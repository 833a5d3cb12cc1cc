/*
 * Starts the built vorn-race program as a separate process and judges it from outside, by its exit
 * status, its output, its report and the files it leaves in a temporary folder. Runs end by a
 * frame count, by a refused script, by the autopilot finishing, or by a signal. The tests skip
 * when the program is not built, so a build without it does not fail. Each run has a save folder
 * of its own, so no state carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/app/ProgramRun.h"
#include "tests/app/SaveFolder.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kProgram = std::string(VORN_BINARY_DIR) + "/vorn-race";

}  // namespace

TEST(DesktopRunTest, HeadlessLaunchLeavesTheStoresAndReportsTheScreen) {
    if (!std::ifstream(kProgram)) {
        GTEST_SKIP() << "vorn-race is not built in " << VORN_BINARY_DIR;
    }
    SaveFolder folder;
    folder.write("script.txt", std::string("at 10 background\nat 20 foreground\n"));
    const std::string command = kProgram + " --headless --frames 30 --save-dir " + folder.file("saves") +
                                " --script " + folder.file("script.txt") + " --report " +
                                folder.file("report.json") + " 2>/dev/null";
    // system returns a wait status, not the exit code, so WIFEXITED has to hold before WEXITSTATUS
    // means anything.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // logo2.jpg is the checkpoint written on going to the background, so finding it shows that the
    // scripted event at frame 10 took effect.
    for (const char* name : {"logo.jpg", "logox.jpg", "logo2.jpg", "UserDefault.xml", "UserDefaulc.xml"}) {
        EXPECT_TRUE(folder.exists(std::string("saves/") + name)) << name;
    }
    // The count reaches 30 although the script keeps the game in the background from frame 10 to
    // 20. The coins are the 200 of a first run, as the save folder started empty.
    EXPECT_EQ(testing_support::TempFolder::readText(folder.file("report.json")),
              "{\"frames\": 30, \"screen\": \"IntroScene\", \"race\": null, \"live\": null, "
              "\"balances\": {\"coins\": 200, \"bucks\": 0, \"trophies\": 0, \"plays\": 0}}\n");
}

TEST(DesktopRunTest, BadScriptStopsBeforeLaunching) {
    if (!std::ifstream(kProgram)) {
        GTEST_SKIP() << "vorn-race is not built in " << VORN_BINARY_DIR;
    }
    SaveFolder folder;
    folder.write("script.txt", std::string("at 3 explode\n"));
    const std::string command = kProgram + " --headless --frames 5 --save-dir " + folder.file("saves") +
                                " --script " + folder.file("script.txt") + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Status 2 tells a refused script from the 1 that a run returns when its screenshot was not
    // taken.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // A launch writes logo.jpg, so its absence shows that the script was refused before the game
    // started.
    EXPECT_FALSE(folder.exists("saves/logo.jpg"));
}

namespace {

// One row of the output test: the extra options, and whether debug lines are then expected on
// stderr.
struct OutputCase {
    const char* options;
    bool debugOnStderr;
};

class DesktopRunOutputTest : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the body can rely on the program
        // being there.
        if (!ProgramRun::isBuilt()) GTEST_SKIP() << ProgramRun::program() << " is not built";
    }
    testing_support::TempFolder folder;
};

}  // namespace

// The engine's and the game's debug lines (the start-up entry's "WIN SIZE",
// the engine's file lookups) reach stderr only when asked for; the log file
// gets every line either way.
TEST_P(DesktopRunOutputTest, DebugLinesShowOnlyWhenAsked) {
    const OutputCase& c = GetParam();
    const std::string logFile = folder.path("every-line.txt");
    const ProgramRun run("--frames 30 --save-dir " + folder.path("saves") + " --log " + logFile + " " + c.options,
                         folder.path(), "run");
    ASSERT_TRUE(run.exitedCleanly()) << run.log();
    // Comparing presence with the flag covers both ways: with --verbose the text has to be there,
    // and without it the text has to be missing.
    EXPECT_EQ(run.log().find("[main] WIN SIZE 960 x 640") != std::string::npos, c.debugOnStderr) << run.log();
    EXPECT_EQ(run.log().find("[engine] ") != std::string::npos, c.debugOnStderr) << run.log();
    const std::string everyLine = testing_support::TempFolder::readText(logFile);
    EXPECT_NE(everyLine.find("[main] WIN SIZE 960 x 640\n"), std::string::npos) << everyLine;
    EXPECT_NE(everyLine.find("[engine] "), std::string::npos) << everyLine;
}

INSTANTIATE_TEST_SUITE_P(Options, DesktopRunOutputTest,
                         testing::Values(OutputCase{"", false}, OutputCase{"--verbose", true}));

TEST(DesktopRunTest, AScreenshotTheRunDoesNotReachFailsTheRunLoudly) {
    if (!ProgramRun::isBuilt()) GTEST_SKIP() << ProgramRun::program() << " is not built";
    testing_support::TempFolder folder;
    const std::string picture = folder.path("late.png");
    // Frame 50 lies beyond the 10 frames of this run, so the picture cannot be taken.
    const ProgramRun run("--frames 10 --save-dir " + folder.path("saves") + " --screenshot " + picture + " --at 50",
                         folder.path(), "run");
    EXPECT_EQ(run.exitStatus(), 1) << run.log();
    EXPECT_NE(run.log().find("[host] screenshot " + picture + " of frame 50 not taken: the run ended at frame 10"),
              std::string::npos)
        << run.log();
    // The report is written even though the run counts as failed, and it holds the 10 frames that
    // were played.
    EXPECT_EQ(run.number("frames"), 10) << run.report();
}

// Without --name the autopilot types a nickname into the name dialog, as a
// player would, so the main road is played to its end.
TEST(DesktopRunTest, TheAutopilotAloneAnswersTheNameDialogAndEnds) {
    if (!ProgramRun::isBuilt()) GTEST_SKIP() << ProgramRun::program() << " is not built";
    testing_support::TempFolder folder;
    constexpr int kBound = 20000;
    // The scripted quit is just a stop for a run that would not end. Finishing below frame 20000
    // shows that the autopilot ended the run by itself.
    const std::string bound = folder.write("bound.txt", "at " + std::to_string(kBound) + " quit\n");
    const ProgramRun run("--autoplay --save-dir " + folder.path("saves") + " --script " + bound, folder.path(), "run");
    ASSERT_TRUE(run.exitedCleanly()) << run.log();
    EXPECT_NE(run.log().find("[host] name dialog answered with the nickname of the autopilot"), std::string::npos)
        << run.log();
    EXPECT_LT(run.number("frames"), kBound) << run.report();
    // field gives the raw JSON text of the value, so the quotes are part of what is compared.
    EXPECT_EQ(run.field("state"), "\"finished\"") << run.report();
    EXPECT_EQ(run.field("screen"), "\"VornMenu\"") << run.report();
}

namespace {

class DesktopRunSignalTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!ProgramRun::isBuilt()) GTEST_SKIP() << ProgramRun::program() << " is not built";
    }
    testing_support::TempFolder folder;
};

// Whether the file holds the text, waiting up to the limit for it.
bool appears(const std::string& path, const std::string& text, std::chrono::milliseconds limit) {
    // The steady clock does not jump when the system time is set, so the limit holds its length.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The file is read afresh on each turn, because the other process is still writing it. The
    // text is looked for before the time is checked, so even a limit of zero looks once.
    while (testing_support::TempFolder::readText(path).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

// A run without an end of its own, stopped by a signal once the game has
// launched: it stops at the next frame and still writes its report.
TEST_P(DesktopRunSignalTest, StopsTheRunAndWritesTheReport) {
    const int signal = GetParam();
    const std::string report = folder.path("report.json");
    const std::string logFile = folder.path("every-line.txt");
    ProgramProcess program(ProgramRun::program(),
                           {"--headless", "--save-dir", folder.path("saves"), "--report", report, "--log", logFile},
                           folder.path("output.txt"));
    ASSERT_TRUE(program.start());
    // This line is logged at start-up. Waiting for it keeps the signal from arriving while the
    // process is still loading, when the default action could end it with no report.
    ASSERT_TRUE(appears(logFile, "WIN SIZE", std::chrono::seconds(30)));
    program.signal(signal);
    // The wait is bounded, so a program that does not react to the signal fails the test instead
    // of blocking it.
    ASSERT_TRUE(program.wait(std::chrono::seconds(30)));
    const std::string output = testing_support::TempFolder::readText(program.logPath());
    // Follows the shell's convention of 128 plus the signal number: 143 for SIGTERM (15) and 130
    // for SIGINT (2).
    EXPECT_EQ(program.exitStatus(), 128 + signal) << output;
    EXPECT_NE(output.find("vorn-race: stopped by signal " + std::to_string(signal)), std::string::npos) << output;
    const std::string text = testing_support::TempFolder::readText(report);
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test. The
    // frame count is left open because it depends on when the signal arrives.
    EXPECT_EQ(text.rfind("{\"frames\": ", 0), 0u) << text;
    EXPECT_NE(text.find("\"balances\": {\"coins\": 200"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, DesktopRunSignalTest, testing::Values(SIGTERM, SIGINT));
