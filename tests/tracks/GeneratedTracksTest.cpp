/*
 * Checks the drawing file of each level in the shared table against the track rules, a simulated
 * drive, a size limit and a list of required objects. The parameter is a level number: level()
 * looks up its row, path() turns that row into a file name, and each test loads the file afresh.
 * The bridge count at the end is a plain test because it needs a total over all levels.
 */
#include "tests/tracks/AutoDriver.h"
#include "tests/tracks/TrackValidator.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr off_t kMaxTrackBytes = 64 * 1024;
constexpr int kMaxRecoveries = 2;  // times the self-driving car may land on its back

class GeneratedTrack : public ::testing::TestWithParam<unsigned> {
protected:
    // The result is dereferenced without a null check, so a parameter must be a number that the
    // table holds.
    const LevelTable::Level& level() const { return *LevelTable::shared().level(GetParam()); }
    std::string path() const { return std::string(VORN_ASSET_DIR) + "/" + level().svgFileName; }
};

TEST_P(GeneratedTrack, PassesTheTrackRules) {
    TrackDrawing drawing;
    ASSERT_TRUE(drawing.loadFile(path())) << path();
    std::vector<std::string> problems = TrackValidator(drawing, level()).problems();
    std::string report;
    // At most 12 problems are printed, while the failure message still gives the full count.
    for (size_t i = 0; i < problems.size() && i < 12; ++i) report += problems[i] + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems in " << path() << ":\n" << report;
}

TEST_P(GeneratedTrack, CanBeDrivenToTheGoal) {
    TrackDrawing drawing;
    ASSERT_TRUE(drawing.loadFile(path())) << path();
    // The level's timePar is the limit for the drive, so a track has to be finished within its own
    // par.
    AutoDriver::Result result = AutoDriver::drive(drawing, static_cast<float>(level().timePar));
    EXPECT_TRUE(result.finished) << path() << ": " << result.failure << " after " << result.seconds << " s at x = "
                                 << result.reachedX << " m";
    EXPECT_LE(result.recoveries, kMaxRecoveries) << path();
}

TEST_P(GeneratedTrack, IsSmall) {
    struct stat info {};
    ASSERT_EQ(stat(path().c_str(), &info), 0) << path();
    // The limit is exclusive: a file of exactly 65536 bytes fails.
    EXPECT_LT(info.st_size, kMaxTrackBytes) << path();
}

TEST_P(GeneratedTrack, HasTheObjectsOfARace) {
    TrackDrawing drawing;
    ASSERT_TRUE(drawing.loadFile(path())) << path();
    // Kinds are matched by prefix, so a shape of kind "boost_-45" counts as a boost.
    EXPECT_FALSE(drawing.shapesOfKind("boost").empty());
    EXPECT_FALSE(drawing.shapesOfKind("star").empty());
    EXPECT_FALSE(drawing.shapesOfKind("perfect").empty());
    EXPECT_FALSE(drawing.shapesOfKind("spritebg").empty());
}

// Range leaves out its end value, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, GeneratedTrack, ::testing::Range(1u, LevelTable::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(GeneratedTracks, SomeTracksHaveABridge) {
    unsigned withBridge = 0;
    for (unsigned n = 1; n <= LevelTable::kLevelCount; ++n) {
        TrackDrawing drawing;
        ASSERT_TRUE(drawing.loadFile(std::string(VORN_ASSET_DIR) + "/" + LevelTable::shared().level(n)->svgFileName));
        // The comparison yields true or false, which adds 1 or 0, so a track with several bridges
        // counts once.
        withBridge += !drawing.shapesOfKind("bridge").empty();
    }
    EXPECT_GT(withBridge, 5u);
    EXPECT_LT(withBridge, LevelTable::kLevelCount);
}

}  // namespace
