#include "engine/RandomSeed.h"

#include <sys/random.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace engine {

bool& RandomSeed::seeded() {
    static bool done = false;
    return done;
}

void RandomSeed::useFixed(long seed) {
    srand48(seed);
    seeded() = true;
}

void RandomSeed::seedFromSystem() {
    if (seeded()) {
        return;
    }
    srand48(systemSeed());
    seeded() = true;
}

long RandomSeed::systemSeed() {
    struct timeval now {};
    gettimeofday(&now, nullptr);
    uint64_t noise = 0;
    if (getrandom(&noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
        // Without the random source the process id and the microseconds still
        // tell apart processes started in the same second.
        noise = (static_cast<uint64_t>(getpid()) << 20) ^ static_cast<uint64_t>(now.tv_usec);
    }
    return static_cast<long>(static_cast<uint64_t>(now.tv_sec) ^ noise);
}

}  // namespace engine
