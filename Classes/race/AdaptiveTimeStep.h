#pragma once

#include <array>
#include <cstddef>

// Chooses the world steps of one frame from its duration: steady 60 or 30 Hz
// steps while frames are short, the smoothed frame time for moderate frames,
// and after a long frame at most three 0.04 s steps plus a rest of at most
// 0.1 s, so one slow frame never asks for an unbounded catch-up.
class AdaptiveTimeStep {
public:
    static constexpr size_t kMaxSteps = 4;
    static constexpr float kFixedCatchUpStep = 0.04f;
    static constexpr float kMaxRest = 0.1f;

    struct Steps {
        std::array<float, kMaxSteps> seconds{};
        size_t count = 0;

        void add(float step) { seconds[count++] = step; }
    };

    // The steps for a frame of dt seconds; updates the smoothed frame time.
    Steps next(float dt);

    // -1 until the first frame was measured.
    float getSmoothed() const { return smoothed_; }
    void reset() { smoothed_ = -1; }

private:
    Steps catchUpSteps(float dt) const;

    float smoothed_ = -1;
};
