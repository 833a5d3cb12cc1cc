/*
 * Feeds made-up car states to the autopilot and checks the input it decides on. On the ground it
 * leaves the tilt alone, in the air it tilts against the chassis angle, and a held weapon is fired
 * in both places.
 */
#include <gtest/gtest.h>

#include "Classes/race/VornAutopilot.h"

namespace {

struct PolicyCase {
    const char* name;
    VornAutopilot::Car car;
    bool tilts;
    int tiltSign;  // -1 turns clockwise (nose down), +1 nose up
    bool fires;
};

class AutopilotPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(AutopilotPolicy, TiltsAgainstTheChassisAngleInTheAirAndFiresHeldWeapons)
{
    const PolicyCase& c = GetParam();
    const VornAutopilot::Input input = VornAutopilot().decide(c.car);
    EXPECT_EQ(input.tilt, c.tilts);
    EXPECT_EQ(input.fire, c.fires);
    // A sign of 0 leaves the direction unchecked, as in the two ground cases.
    if (c.tiltSign < 0) {
        EXPECT_LT(input.tiltX, 0);
    } else if (c.tiltSign > 0) {
        EXPECT_GT(input.tiltX, 0);
    }
    EXPECT_LE(std::abs(input.tiltX), VornAutopilot::kMaxTilt);
}

// The case names become part of the test names, so they must be unique and keep to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotPolicy,
    ::testing::Values(PolicyCase{"OnGroundDrivesItself", {0.4f, 0, true, false}, false, 0, false},
                      PolicyCase{"NoseUpInAir", {0.5f, 0, false, false}, true, -1, false},
                      PolicyCase{"NoseDownInAir", {-0.8f, 0, false, false}, true, +1, false},
                      PolicyCase{"FarOverIsCapped", {3.0f, 0, false, false}, true, -1, false},
                      PolicyCase{"FiresOnGround", {0, 0, true, true}, false, 0, true},
                      PolicyCase{"FiresInAir", {0.5f, 0, false, true}, true, -1, true}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

}  // namespace
