#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/app/SaveFolder.h"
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
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    for (const char* name : {"logo.jpg", "logox.jpg", "logo2.jpg", "UserDefault.xml", "UserDefaulc.xml"}) {
        EXPECT_TRUE(folder.exists(std::string("saves/") + name)) << name;
    }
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
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_FALSE(folder.exists("saves/logo.jpg"));
}
