/*
 * Builds a particle system with a fixed burst style: create passes the default count of 700 on to
 * createWithTotalParticles, which allocates the system, initialises it and hands it with the
 * result to autoreleased.
 */
#include "engine/ParticleExplosion.h"

#include "engine/ParticleStyle.h"

namespace engine {

namespace {

const ParticleStyle kStyle = {0.1f, Point(0, 0), 70.0f, 40.0f, 0.0f, 0.0f, 90.0f, 360.0f, false, Point(0, 0), 5.0f, 2.0f, 15.0f, 10.0f, 0.1f,
    Color4F(0.7f, 0.1f, 0.2f, 1.0f), Color4F(0.5f, 0.5f, 0.5f, 0), Color4F(0.5f, 0.5f, 0.5f, 0), Color4F(0.5f, 0.5f, 0.5f, 0), false};

}  // namespace

ParticleExplosion* ParticleExplosion::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(unsigned count)
{
    ParticleExplosion* system = new ParticleExplosion();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleExplosion::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    // Applied only once the base set-up has succeeded; a failure returns false with the style
    // untouched.
    kStyle.applyTo(*this, count);
    return true;
}

}  // namespace engine
