/*
 * Reads source files as text and fails when a line matches a pattern its folder must not hold,
 * which keeps includes and wiring calls in their layer. Each rule becomes a test of its own that
 * walks the folder, gathers the matching lines and prints them with the rule's reason. A further
 * rule needs just another row in the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder is relative to VORN_SOURCE_DIR. The name becomes part of the test name, so it may
// hold only letters, digits and underscores.
struct Rule {
    const char* name;
    const char* folder;
    const char* pattern;
    const char* why;
};

// Every line of the folder's sources and headers matching the pattern, as "file: line".
std::vector<std::string> offendingLines(const Rule& rule) {
    const std::regex pattern(rule.pattern);
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(VORN_SOURCE_DIR) / rule.folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            // The pattern may match anywhere in the line, so a match inside a comment counts too.
            if (std::regex_search(line, pattern)) found.push_back(entry.path().filename().string() + ": " + line);
        }
    }
    return found;
}

class Layering : public ::testing::TestWithParam<Rule> {};

TEST_P(Layering, NoFileCrossesTheLayer) {
    const std::vector<std::string> found = offendingLines(GetParam());
    EXPECT_TRUE(found.empty()) << GetParam().why << ":\n" << ::testing::PrintToString(found);
}

INSTANTIATE_TEST_SUITE_P(
    GameLayers, Layering,
    ::testing::Values(
        Rule{"AppIncludesNothingAboveIt", "Classes/app", R"(#include +"Classes/(game|hud|live|menus|race|shop)/)",
             "app/ is the bottom layer: it reaches the layers above through the interfaces it declares"},
        Rule{"HostsInstallNoGameLinks", "host", R"(setResultsMaker|setShopScene|setFriendsScene|RaceSceneFactory::setMaker|setRoutes)",
             "the hosts leave the game's links to its composition root (VornGame)"}),
    [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

}  // namespace
