/*
 * Starts the built game without a window, lets it drive level 3 by itself, and reads the outcome
 * from the JSON report. Saves and report go to a temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

const std::string kProgram = std::string(VORN_BINARY_DIR) + "/vorn-race";

TEST(AutoplayProgram, DrivesTheLevelToTheFinishAndEnds)
{
    if (!std::ifstream(kProgram)) {
        GTEST_SKIP() << "vorn-race is not built in " << VORN_BINARY_DIR;
    }
    testing_support::TempFolder folder;
    const std::string report = folder.path() + "/report.json";
    const std::string command = kProgram + " --headless --level 3 --autoplay --save-dir " + folder.path() +
                                "/saves --report " + report + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit code is meaningful only if the process ended normally, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string text = testing_support::TempFolder::readText(report);
    EXPECT_NE(text.find("\"race\": {\"level\": 3, \"state\": \"finished\""), std::string::npos) << text;
}

}  // namespace
