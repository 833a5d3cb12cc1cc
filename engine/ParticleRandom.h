#pragma once

#include <cstdint>

namespace engine {

// Numbers of the process's lrand48 sequence for a run of particle emissions,
// computed here instead of one library call per number. The generator's
// state is taken over on construction and handed back on destruction, so the
// numbers drawn, and whatever lrand48 returns afterwards, are exactly those of
// calling lrand48 itself: x' = (0x5DEECE66D x + 11) mod 2^48, each number
// being bits 47-17 of x'. Nothing else may draw from lrand48 meanwhile.
class ParticleRandom {
public:
    ParticleRandom();
    ~ParticleRandom();
    ParticleRandom(const ParticleRandom&) = delete;
    ParticleRandom& operator=(const ParticleRandom&) = delete;

    // Uniform in [0, 2^31), as lrand48().
    long next()
    {
        state_ = (state_ * kMultiplier + kIncrement) & kMask;
        return static_cast<long>(state_ >> 17);
    }
    // Uniform in [-1, 1).
    float minus1To1() { return static_cast<float>(next()) / 1073741824.0f - 1.0f; }

private:
    static constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
    static constexpr uint64_t kIncrement = 0xB;
    static constexpr uint64_t kMask = (1ull << 48) - 1;

    uint64_t state_ = 0;
};

}  // namespace engine
