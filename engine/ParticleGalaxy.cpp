/*
 * Creates a particle system with the galaxy style, 200 particles by default; the factories differ
 * only in where the count comes from, and initialisation stops early if the base class refuses.
 */
#include "engine/ParticleGalaxy.h"

#include "engine/ParticleStyle.h"

namespace engine {

namespace {

// Shared by every instance and constant, so changing one system's values leaves the others alone.
const ParticleStyle kStyle = {-1.0f, Point(0, 0), 60.0f, 10.0f, -80.0f, 80.0f, 90.0f, 360.0f, false, Point(0, 0), 4.0f, 1.0f, 37.0f, 10.0f, 4.0f,
    Color4F(0.12f, 0.25f, 0.76f, 1.0f), Color4F(0, 0, 0, 0), Color4F(0, 0, 0, 1.0f), Color4F(0, 0, 0, 0), true};

}  // namespace

ParticleGalaxy* ParticleGalaxy::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleGalaxy* ParticleGalaxy::createWithTotalParticles(unsigned count)
{
    ParticleGalaxy* system = new ParticleGalaxy();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleGalaxy::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    kStyle.applyTo(*this, count);
    return true;
}

}  // namespace engine
