#pragma once

namespace engine {

// Seeds the process's 48-bit generator (srand48/lrand48), which all game
// randomness draws from. A fixed seed makes a run reproducible and wins over
// the seeding from the system, which happens at most once per process.
class RandomSeed {
public:
    // Seeds with seed now; later seedFromSystem() calls change nothing.
    static void useFixed(long seed);
    // Unless seeded already: the time of day mixed with the system's random
    // source, so processes started in the same second draw differently.
    static void seedFromSystem();

private:
    static bool& seeded();
    static long systemSeed();
};

}  // namespace engine
