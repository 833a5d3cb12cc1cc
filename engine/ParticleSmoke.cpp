/*
 * Produces a particle system in the smoke style by running the base set-up for the wanted count
 * and then applying one constant set of values, with 200 particles when no count is given.
 */
#include "engine/ParticleSmoke.h"

#include "engine/ParticleStyle.h"

namespace engine {

namespace {

const ParticleStyle kStyle = {-1.0f, Point(0, 0), 25.0f, 10.0f, 0.0f, 0.0f, 90.0f, 5.0f, true, Point(20, 0), 4.0f, 1.0f, 60.0f, 10.0f, 4.0f,
    Color4F(0.8f, 0.8f, 0.8f, 1.0f), Color4F(0.02f, 0.02f, 0.02f, 0), Color4F(0, 0, 0, 1.0f), Color4F(0, 0, 0, 0), false};

}  // namespace

ParticleSmoke* ParticleSmoke::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleSmoke* ParticleSmoke::createWithTotalParticles(unsigned count)
{
    ParticleSmoke* system = new ParticleSmoke();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleSmoke::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    // The style gets the same count as the base set-up, so both work from one number.
    kStyle.applyTo(*this, count);
    return true;
}

}  // namespace engine
