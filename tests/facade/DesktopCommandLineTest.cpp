/*
 * Checks the desktop host's text inputs and its pack table by calling them directly. Command-line
 * words go through DesktopOptions and script lines through DesktopScript, which turns them into
 * events; both return false with an error text when they refuse something. The remaining tests pin
 * the list of callback names and the amounts of the store packs.
 */
#include <gtest/gtest.h>

#include "host/DesktopCallbackCall.h"
#include "host/DesktopOptions.h"
#include "host/DesktopScript.h"
#include "host/DesktopStore.h"

namespace {

// Puts a program name in front, since parse receives arguments laid out as for main. The vector is
// taken by value, so the caller's list stays unchanged.
bool parseOptions(std::vector<const char*> args, host::DesktopOptions& options, std::string& error) {
    args.insert(args.begin(), "vorn-race");
    return options.parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(DesktopCommandLineTest, LiveNameScreenshotsAndHelp) {
    host::DesktopOptions options;
    std::string error;
    // Each --at belongs to the --screenshot before it, and frame 0 is accepted. ASSERT stops the
    // test on failure, because later lines index the screenshots.
    ASSERT_TRUE(parseOptions({"--live", "redis://127.0.0.1:6390", "--name", "Zed", "--screenshot", "a.png", "--at",
                              "10", "--screenshot", "b.png", "--at", "0", "--level", "12", "--help"},
                             options, error))
        << error;
    EXPECT_TRUE(options.liveRedis);
    EXPECT_EQ(options.redisHost, "127.0.0.1");
    EXPECT_EQ(options.redisPort, 6390);
    EXPECT_EQ(options.nickname, "Zed");
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].path, "a.png");
    EXPECT_EQ(options.screenshots[0].frame, 10);
    EXPECT_EQ(options.screenshots[1].frame, 0);
    EXPECT_TRUE(options.hasLevel);
    EXPECT_EQ(options.level, 12);
    EXPECT_TRUE(options.help);

    // A fresh object is used so that the redis setting parsed above cannot carry over.
    host::DesktopOptions local;
    ASSERT_TRUE(parseOptions({"--live", "local"}, local, error));
    EXPECT_FALSE(local.liveRedis);
}

TEST(DesktopCommandLineTest, RefusesBadLiveAndScreenshotOptions) {
    // The live addresses lack a port or a host, have a port of 0 or above 65535, use another
    // scheme or put a slash in the host. A screenshot needs a file name and exactly one --at that
    // is not negative. The rest are a missing value, a level that is no number and one too large
    // for an int.
    const std::vector<std::vector<const char*>> bad = {
        {"--live", "redis://host"},          {"--live", "redis://:80"},        {"--live", "redis://h:0"},
        {"--live", "redis://h:70000"},       {"--live", "tcp://h:1"},          {"--live", "redis://h/x:1"},
        {"--screenshot", "a.png"},           {"--at", "3"},                    {"--screenshot", "a.png", "--at", "-1"},
        {"--screenshot", "a.png", "--at", "1", "--at", "2"}, {"--screenshot", ""}, {"--name"},
        {"--level", "x"},                    {"--level", "99999999999"},
    };
    for (const auto& args : bad) {
        host::DesktopOptions options;
        std::string error;
        EXPECT_FALSE(parseOptions(args, options, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(DesktopCommandLineTest, ScriptScreenshotsAndCallbacks) {
    host::DesktopScript script;
    std::string error;
    ASSERT_TRUE(script.parse("at 4 screenshot menu.png\n"
                             "at 5 callback nativeSetChatText \"hello \\\"there\\\" \\\\ %s\"\n"
                             "at 6 callback nativeFriendResult 2 \"1,2\" \"Ann,Bob\"\n"
                             "at 7 callback nativeGiveCrystals -22 true\n"
                             "at 8 callback nativeSetChatText \"\"\n",
                             error))
        << error;
    ASSERT_EQ(script.events().size(), 5u);
    EXPECT_EQ(script.events()[0].kind, host::DesktopScript::Kind::Screenshot);
    EXPECT_EQ(script.events()[0].text, "menu.png");
    EXPECT_EQ(script.events()[1].kind, host::DesktopScript::Kind::Callback);
    EXPECT_EQ(script.events()[1].text, "nativeSetChatText");
    EXPECT_EQ(script.events()[1].args, std::vector<std::string>{"hello \"there\" \\ %s"});
    EXPECT_EQ(script.events()[2].args, (std::vector<std::string>{"2", "1,2", "Ann,Bob"}));
    // An empty pair of quotes counts as one empty argument, not as a missing one.
    EXPECT_EQ(script.events()[4].args, std::vector<std::string>{""});
}

TEST(DesktopCommandLineTest, MalformedScriptEventsNameTheirLine) {
    // Errors are compared in full, including the line and the argument position, which counts from
    // 1. Integers must use the whole word and fit their range, so 5x and 99999999999 are refused;
    // nan is refused as a number.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 1 screenshot\n", "line 1: screenshot wants FILE"},
        {"at 1 screenshot a.png b.png\n", "line 1: unexpected b.png"},
        {"at 1 callback\n", "line 1: callback wants NAME ARGS..."},
        {"at 1 callback nativeExplode\n", "line 1: unknown callback nativeExplode"},
        {"at 1 callback nativeGiveCrystals 5\n", "line 1: nativeGiveCrystals wants 2 arguments, got 1"},
        {"at 1 callback nativeGiveCrystals 5x true\n", "line 1: nativeGiveCrystals argument 1 wants an integer"},
        {"at 1 callback nativeGiveCrystals 99999999999 true\n",
         "line 1: nativeGiveCrystals argument 1 wants an integer"},
        {"at 1 callback nativeGiveCrystals 5 yes\n", "line 1: nativeGiveCrystals argument 2 wants true or false"},
        {"at 1 callback nativeABBotPercent nan\n", "line 1: nativeABBotPercent argument 1 wants a number"},
        {"at 1 callback nativeSetChatText \"open\n", "line 1: unclosed quote"},
    };
    for (const auto& c : cases) {
        host::DesktopScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(DesktopCommandLineTest, EveryNativeCallbackHasAName) {
    const std::vector<std::string> names = host::DesktopCallbackCall::names();
    // Adding or removing a callback means updating this count, and the end names too if the first
    // or last entry changes.
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "nativeCallRandSend");
    EXPECT_EQ(names.back(), "nativeABLoadCache");
}

TEST(DesktopCommandLineTest, StorePacks) {
    // Amounts use the sign rule of the deliveries: pack 1 brings 22 bucks and pack 7 brings 400
    // coins. Numbers 0, 13 and -1 give 0, so a request outside the table credits nothing.
    const int expected[][2] = {{0, 0},      {1, -22},     {6, -1550},  {7, 400},
                               {12, 40000}, {13, 0},      {-1, 0}};
    for (const auto& pack : expected) EXPECT_EQ(host::DesktopStore::amountForPack(pack[0]), pack[1]) << pack[0];
}

}  // namespace
