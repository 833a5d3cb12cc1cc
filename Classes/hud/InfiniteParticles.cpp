/*
 * Builds a particle system from a definition file and returns it autoreleased.
 */
#include "Classes/hud/InfiniteParticles.h"

InfiniteParticles* InfiniteParticles::particleWithFile(const std::string& file)
{
    InfiniteParticles* particles = new InfiniteParticles();
    return engine::autoreleased(particles, particles->initWithPresetFile(file));
}
