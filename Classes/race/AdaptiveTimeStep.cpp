/*
 * Smooths frame times nine parts old to one part new; the average picks the kind of step, but
 * catch-up divides the raw dt.
 */
#include "Classes/race/AdaptiveTimeStep.h"

#include "engine/Log.h"

#include <algorithm>

AdaptiveTimeStep::Steps AdaptiveTimeStep::next(float dt)
{
    // The first frame seeds the average. From 0.02, a 0.1 s frame gives 0.028, hence one 1/30
    // step.
    const double previous = smoothed_ < 0 ? dt : smoothed_;
    smoothed_ = static_cast<float>((previous * 9 + dt) / 10);

    Steps steps;
    if (smoothed_ < 0.025f) {
        steps.add(1.0f / 60);
    } else if (smoothed_ < 0.04f) {
        steps.add(1.0f / 30);
    } else if (smoothed_ < 0.07f) {
        steps.add(smoothed_);
    } else {
        steps = catchUpSteps(dt);
    }
    return steps;
}

AdaptiveTimeStep::Steps AdaptiveTimeStep::catchUpSteps(float dt) const
{
    Steps steps;
    const float thresholds[] = {0.04f, 0.08f, 0.12f};
    float rest = dt;
    // dt 0.5 gives three 0.04 steps, and the rest of 0.38 is cut to 0.1.
    for (float threshold : thresholds) {
        if (dt > threshold) {
            steps.add(kFixedCatchUpStep);
            rest -= kFixedCatchUpStep;
        }
    }
    engine::log("fin %f\n", rest);
    rest = std::min(rest, kMaxRest);
    // A frame of no time asks for no step.
    if (rest > 0) {
        steps.add(rest);
    }
    return steps;
}
