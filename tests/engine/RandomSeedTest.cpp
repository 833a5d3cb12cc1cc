#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/RandomSeed.h"

namespace {

std::vector<long> draws(int count) {
    std::vector<long> values;
    for (int i = 0; i < count; ++i) values.push_back(lrand48());
    return values;
}

// Once a fixed seed is set, the seeding from the system (which the game's
// live manager does when it is created) leaves the sequence as it is.
TEST(RandomSeed, AFixedSeedWinsOverTheSeedFromTheSystem) {
    srand48(42);
    const std::vector<long> expected = draws(5);
    engine::RandomSeed::useFixed(42);
    engine::RandomSeed::seedFromSystem();
    EXPECT_EQ(draws(5), expected);
}

}  // namespace
