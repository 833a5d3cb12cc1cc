/*
 * Lets the autopilot drive each level's track file and requires it to reach the goal, with the
 * level's par time passed to the run as its limit. On failure the message shows how far the car
 * got.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/race/LevelTable.h"
#include "tests/vehicle/TrackRun.h"

namespace {

class AutopilotTrack : public ::testing::TestWithParam<unsigned> {};

TEST_P(AutopilotTrack, ReachesTheGoalWithinTheTimePar)
{
    const LevelTable::Level* level = LevelTable::shared().level(GetParam());
    ASSERT_NE(level, nullptr);
    TrackRun run;
    ASSERT_TRUE(run.load(std::string(VORN_ASSET_DIR) + "/" + level->svgFileName, level->number));
    const TrackRun::Result result = run.drive(static_cast<float>(level->timePar));
    EXPECT_TRUE(result.finished) << level->svgFileName << ": reached x = " << result.reachedX << " of "
                                 << result.goalX << " in " << result.seconds << " s (par " << level->timePar
                                 << " s), lifts " << result.lifts;
    RecordProperty("seconds", std::to_string(result.seconds));
}

// Range leaves out its end, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(Levels, AutopilotTrack, ::testing::Range(1u, LevelTable::kLevelCount + 1));

}  // namespace
