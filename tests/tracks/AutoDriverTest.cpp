/*
 * Drives a simulated car over small drawings and checks where it ends up. driveOver joins a ground
 * path and extra shapes into a track text, loads that into a TrackDrawing and passes it to
 * AutoDriver::drive, and the tests judge the Result that comes back. The cases differ by swapping
 * the long floor segment of the flat ground for another shape, or by leaving out the goal.
 */
#include "tests/tracks/AutoDriver.h"
#include "tests/tracks/TrackFixture.h"

#include <gtest/gtest.h>

namespace {

// Passing an empty extra gives a track without a goal, because only the default argument puts one
// in.
AutoDriver::Result driveOver(const std::string& ground, const std::string& extra = TrackFixture::kGoal) {
    TrackDrawing drawing;
    EXPECT_TRUE(drawing.loadText(TrackFixture::text(ground, extra)));
    return AutoDriver::drive(drawing, 60);
}

TEST(AutoDriver, ReachesTheGoalOnFlatGround) {
    AutoDriver::Result result = driveOver(TrackFixture::kGround);
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(result.recoveries, 0);
    EXPECT_GT(result.seconds, 1.0f);
}

TEST(AutoDriver, CrossesAPlankBridge) {
    // The floor now dips between x = 2400 / 40 = 60 m and 75.6 m, at its deepest 1.2 m below the
    // ground on either side.
    std::string ground = TrackFixture::replaced(TrackFixture::kGround, "L 8000,1840",
                                                "L 2400,1840 L 2400,1860 L 2472,1888 L 2952,1888 L 3024,1860 "
                                                "L 3024,1840 L 8000,1840");
    std::string bridge = "<rect id=\"bridge\" x=\"2412\" y=\"1805.9\" width=\"312\" height=\"20\" "
                         "game_data=\"object=bridge\"/>\n";
    AutoDriver::Result result = driveOver(ground, TrackFixture::kGoal + bridge);
    EXPECT_TRUE(result.finished) << result.failure << " at " << result.reachedX;
}

TEST(AutoDriver, StopsAtAWall) {
    std::string ground = TrackFixture::replaced(TrackFixture::kGround, "L 8000,1840",
                                                "L 3000,1840 L 3000,1600 L 3200,1600 L 3200,1840 L 8000,1840");
    AutoDriver::Result result = driveOver(ground);
    EXPECT_FALSE(result.finished);
    // The wall face is at 3000 / 40 = 75 m and rises 6 m above the ground.
    EXPECT_NEAR(result.reachedX, 74, 3);
    EXPECT_EQ(result.failure.rfind("stuck", 0), 0u) << result.failure;
}

TEST(AutoDriver, StaysInADeepPit) {
    std::string ground = TrackFixture::replaced(TrackFixture::kGround, "L 8000,1840",
                                                "L 3000,1840 L 3000,1960 L 3400,1960 L 3400,1600 L 3600,1600 "
                                                "L 3600,1840 L 8000,1840");
    AutoDriver::Result result = driveOver(ground);
    EXPECT_FALSE(result.finished);
    // The pit runs from 75 m to 85 m and its far side rises 9 m from the floor, so 86 leaves one
    // metre of tolerance.
    EXPECT_LT(result.reachedX, 86);
}

TEST(AutoDriver, NeedsOneStartAndOneGoal) {
    AutoDriver::Result result = driveOver(TrackFixture::kGround, "");
    EXPECT_FALSE(result.finished);
    EXPECT_FALSE(result.failure.empty());
}

}  // namespace
