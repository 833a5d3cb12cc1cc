#include "engine/ParticleRandom.h"

#include <cstdlib>

namespace engine {

// seed48 answers the state it replaces and sets the standard multiplier and
// increment, which lrand48 uses unless lcong48 changed them (nothing does).
ParticleRandom::ParticleRandom()
{
    unsigned short placeholder[3] = {0, 0, 0};
    const unsigned short* current = seed48(placeholder);
    state_ = static_cast<uint64_t>(current[0]) | static_cast<uint64_t>(current[1]) << 16 |
             static_cast<uint64_t>(current[2]) << 32;
}

ParticleRandom::~ParticleRandom()
{
    unsigned short state[3] = {static_cast<unsigned short>(state_), static_cast<unsigned short>(state_ >> 16),
                               static_cast<unsigned short>(state_ >> 32)};
    seed48(state);
}

}  // namespace engine
