#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/ParticleRandom.h"

namespace {

// The numbers are lrand48's own, and lrand48 goes on after them as if it had
// drawn them itself.
TEST(ParticleRandom, DrawsTheProcessSequenceAndHandsItBack)
{
    constexpr int kTaken = 30;
    constexpr int kAfter = 10;
    for (long seed : {0L, 7L, 123456789L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        std::vector<long> expected;
        for (int i = 0; i < kTaken + kAfter; ++i) {
            expected.push_back(lrand48());
        }
        srand48(seed);
        std::vector<long> drawn;
        {
            engine::ParticleRandom random;
            for (int i = 0; i < kTaken; ++i) {
                drawn.push_back(random.next());
            }
        }
        for (int i = 0; i < kAfter; ++i) {
            drawn.push_back(lrand48());
        }
        EXPECT_EQ(drawn, expected);
    }
}

}  // namespace
