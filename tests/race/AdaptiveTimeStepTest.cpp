/*
 * Feeds frame times to AdaptiveTimeStep and checks the steps a frame is cut into. The result
 * depends on earlier frames through a smoothed frame time, so a case runs its warm-up frames on
 * the same object before the frame it checks. Separate tests follow the smoothed value itself and
 * the log line of a slow frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/race/AdaptiveTimeStep.h"
#include "tests/support/EngineTestRig.h"

namespace {

std::vector<float> stepsOf(const AdaptiveTimeStep::Steps& steps)
{
    // Only the first count entries belong to the frame; the rest of the storage is left out of the
    // comparison.
    return std::vector<float>(steps.seconds.begin(), steps.seconds.begin() + static_cast<long>(steps.count));
}

void expectSteps(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A size mismatch returns from the helper here, so the loop cannot index past the end of
    // actual.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "step " << i;
    }
}

}  // namespace

struct StepCase {
    const char* name;
    // Frames run first, then the frame whose steps are checked.
    float warmUpDelta;
    int warmUpFrames;
    float delta;
    std::vector<float> steps;
};

class AdaptiveTimeStepTest : public ::testing::TestWithParam<StepCase> {
protected:
    testing_support::EngineTestRig rig;
};

TEST_P(AdaptiveTimeStepTest, StepsForAFrame)
{
    const StepCase& step = GetParam();
    AdaptiveTimeStep timeStep;
    for (int i = 0; i < step.warmUpFrames; ++i) {
        timeStep.next(step.warmUpDelta);
    }
    expectSteps(stepsOf(timeStep.next(step.delta)), step.steps);
}

// After slow frames a long frame gives three steps of 0.04 and one for the rest: 0.2 - 0.12 =
// 0.08. The rest is capped at 0.1, so a frame of 0.3 has 0.18 left and loses 0.08 of it. A frame
// of 0.035 is shorter than one such step and stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdaptiveTimeStepTest,
    ::testing::Values(StepCase{"sixtyHertz", 1.0f / 60, 100, 1.0f / 60, {1.0f / 60}},
                      StepCase{"thirtyHertz", 1.0f / 30, 100, 1.0f / 30, {1.0f / 30}},
                      StepCase{"steadyFiftyMilliseconds", 0.05f, 100, 0.05f, {0.05f}},
                      StepCase{"longFrameAfterSlowFrames", 0.1f, 100, 0.2f, {0.04f, 0.04f, 0.04f, 0.08f}},
                      StepCase{"restCapped", 0.1f, 100, 0.3f, {0.04f, 0.04f, 0.04f, 0.1f}},
                      StepCase{"slowFrameOnlyRest", 0.1f, 100, 0.035f, {0.035f}},
                      StepCase{"firstFrameCountsItself", 0, 0, 0.05f, {0.05f}},
                      StepCase{"noTimeNoStep", 0.1f, 100, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdaptiveTimeStepSmoothingTest, SmoothedTimeConvergesAndStartsAtTheFirstFrame)
{
    testing_support::EngineTestRig rig;
    AdaptiveTimeStep timeStep;
    // -1 means that no frame has been seen; the first frame then sets the value outright instead
    // of being blended with it.
    EXPECT_FLOAT_EQ(timeStep.getSmoothed(), -1);
    timeStep.next(0.1f);
    EXPECT_FLOAT_EQ(timeStep.getSmoothed(), 0.1f);
    timeStep.next(0);
    // A new frame weighs one tenth: 0.9 * 0.1 + 0.1 * 0 = 0.09.
    EXPECT_FLOAT_EQ(timeStep.getSmoothed(), 0.09f);
    for (int i = 0; i < 300; ++i) {
        timeStep.next(1.0f / 60);
    }
    EXPECT_NEAR(timeStep.getSmoothed(), 1.0f / 60, 1e-5);
}

TEST(AdaptiveTimeStepSmoothingTest, SlowFramesLogTheirRest)
{
    testing_support::EngineTestRig rig;
    AdaptiveTimeStep timeStep;
    timeStep.next(0.3f);
    // 0.3 - 3 * 0.04 = 0.18, so the log holds the rest as it was before the cap of 0.1.
    EXPECT_TRUE(rig.logged("fin 0.180000"));
}
