/*
 * Checks the desktop host's command-line options, its timed script and its JSON report through
 * their parse and output calls, without starting the program. Option cases go through one helper
 * that supplies the program name, so they list just the arguments a user would type. Script cases
 * parse a text and then ask for the events of a frame, or compare the exact refusal message. The
 * report is compared as a whole string, so key order, spacing and the final newline are held fixed
 * too.
 */
#include <gtest/gtest.h>

#include "host/DesktopOptions.h"
#include "host/DesktopReport.h"
#include "host/DesktopScript.h"

namespace {

// Puts a program name in front because parse takes argc and argv as main does, where the user's
// arguments start at index 1. The vector is a copy, so the insertion leaves the caller's list
// alone.
bool parseOptions(std::vector<const char*> args, host::DesktopOptions& options, std::string& error) {
    args.insert(args.begin(), "vorn-race");
    return options.parse(static_cast<int>(args.size()), args.data(), error);
}

}  // namespace

TEST(DesktopOptionsTest, ReadsTheRunOptions) {
    host::DesktopOptions options;
    std::string error;
    ASSERT_TRUE(parseOptions({"--headless", "--frames", "30", "--save-dir", "/tmp/x", "--window", "800x480",
                              "--script", "s.txt", "--report", "r.json", "--seed", "-7", "--live", "local",
                              "--verbose", "--log", "run.log"},
                             options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    // The folder was given as /tmp/x and comes back with a slash at its end, so a file name can be
    // appended directly.
    EXPECT_EQ(options.saveDir, "/tmp/x/");
    EXPECT_EQ(options.windowWidth, 800);
    EXPECT_EQ(options.windowHeight, 480);
    EXPECT_EQ(options.scriptPath, "s.txt");
    EXPECT_EQ(options.reportPath, "r.json");
    EXPECT_TRUE(options.hasSeed);
    EXPECT_EQ(options.seed, -7);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.logPath, "run.log");
}

TEST(DesktopOptionsTest, RefusesBadCommandLines) {
    // Covers missing values, a negative or partly numeric frame count, window sizes without two
    // positive sides, an unknown option, a refused --live value, a seed that is no number, and
    // empty texts.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},           {"--frames", "-1"},      {"--frames", "12x"}, {"--window", "800"},
        {"--window", "0x480"},  {"--window", "x480"},    {"--bogus"},         {"--live", "redis://h"},
        {"--seed", "abc"},      {"--name", ""},          {"--log", ""},
    };
    for (const auto& args : bad) {
        host::DesktopOptions options;
        std::string error;
        EXPECT_FALSE(parseOptions(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(DesktopOptionsTest, AnEmptyNicknameIsRefusedWithItsReason) {
    host::DesktopOptions options;
    std::string error;
    EXPECT_FALSE(parseOptions({"--autoplay", "--name", ""}, options, error));
    EXPECT_EQ(error, "--name wants a nickname; an empty one would leave the name dialog open");
}

TEST(DesktopOptionsTest, DefaultsToAPerUserFolder) {
    host::DesktopOptions options;
    std::string error;
    ASSERT_TRUE(parseOptions({}, options, error));
    // -1 marks that no frame count was given. A typed -1 is refused in the bad command lines
    // above, so the two cannot be confused.
    EXPECT_EQ(options.frames, -1);
    EXPECT_FALSE(options.verbose);
    EXPECT_TRUE(options.nickname.empty());
    EXPECT_EQ(options.windowWidth, 960);
    EXPECT_EQ(options.windowHeight, 640);
    EXPECT_EQ(options.saveDir, host::DesktopOptions::defaultSaveDir());
    EXPECT_EQ(options.saveDir.back(), '/');
}

TEST(DesktopScriptTest, ReadsTimedEventsInFrameOrder) {
    host::DesktopScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# lifecycle\n"
                             "at 20 foreground\n"
                             "\n"
                             "at 10 background\n"
                             "at 10 touch-began 1 100.5 200\n"
                             "at 12 tilt 0.1 -0.2 0.9\n"
                             "at 40 quit\n",
                             error))
        << error;
    // Seven lines give five events, since the comment and the blank line count for nothing.
    ASSERT_EQ(script.events().size(), 5u);
    // Both events of frame 10 come back in the order they were written, though the line for frame
    // 20 stands before them in the text.
    const std::vector<host::DesktopScript::Event> at10 = script.eventsAt(10);
    ASSERT_EQ(at10.size(), 2u);
    EXPECT_EQ(at10[0].kind, host::DesktopScript::Kind::Background);
    EXPECT_EQ(at10[1].kind, host::DesktopScript::Kind::TouchBegan);
    EXPECT_EQ(at10[1].touchId, 1);
    EXPECT_DOUBLE_EQ(at10[1].x, 100.5);
    EXPECT_DOUBLE_EQ(script.eventsAt(12)[0].y, -0.2);
    EXPECT_EQ(script.events().back().kind, host::DesktopScript::Kind::Quit);
    EXPECT_TRUE(script.eventsAt(11).empty());
}

TEST(DesktopScriptTest, NamesTheLineOfAMalformedEvent) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 1 background\nat x foreground\n", "line 2: expected \"at FRAME EVENT\""},
        {"at 1 jump\n", "line 1: unknown event jump"},
        {"at 1 touch-began 1 2\n", "line 1: touch-began wants ID X Y"},
        {"at 1 tilt 1 2 nan\n", "line 1: tilt wants X Y Z"},
        {"at 1 quit now\n", "line 1: unexpected now"},
        {"at -3 quit\n", "line 1: expected \"at FRAME EVENT\""},
        {"at 3\n", "line 1: missing event"},
    };
    for (const auto& c : cases) {
        host::DesktopScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(DesktopReportTest, WritesNullForWhatDoesNotApply) {
    host::DesktopReport report;
    report.frames = 30;
    EXPECT_EQ(report.toJson(),
              "{\"frames\": 30, \"screen\": null, \"race\": null, \"live\": null, \"balances\": null}\n");
    report.screen = "Odd\"Name\\";
    report.hasBalances = true;
    // Filled by position: coins, bucks, trophies, plays.
    report.balances = {200, -3, 7, 1};
    EXPECT_EQ(report.toJson(),
              "{\"frames\": 30, \"screen\": \"Odd\\\"Name\\\\\", \"race\": null, \"live\": null, "
              "\"balances\": {\"coins\": 200, \"bucks\": -3, \"trophies\": 7, \"plays\": 1}}\n");
}
