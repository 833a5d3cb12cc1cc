/*
 * Sets up a particle system in the fireworks style, with 1500 particles unless the caller gives a
 * count; the base class is initialised first, then the constant style is written over it.
 */
#include "engine/ParticleFireworks.h"

#include "engine/ParticleStyle.h"

namespace engine {

namespace {

// The unnamed namespace keeps this name local, so the other styles can each have their own kStyle.
const ParticleStyle kStyle = {-1.0f, Point(0, -90.0f), 180.0f, 50.0f, 0.0f, 0.0f, 90.0f, 20.0f, false, Point(0, 0), 3.5f, 1.0f, 8.0f, 2.0f, 3.5f,
    Color4F(0.5f, 0.5f, 0.5f, 1.0f), Color4F(0.5f, 0.5f, 0.5f, 0.1f), Color4F(0.1f, 0.1f, 0.1f, 0.2f), Color4F(0.1f, 0.1f, 0.1f, 0.2f), false};

}  // namespace

ParticleFireworks* ParticleFireworks::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleFireworks* ParticleFireworks::createWithTotalParticles(unsigned count)
{
    ParticleFireworks* system = new ParticleFireworks();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleFireworks::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    kStyle.applyTo(*this, count);
    return true;
}

}  // namespace engine
