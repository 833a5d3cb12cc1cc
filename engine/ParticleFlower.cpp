/*
 * Makes a particle system and gives it the flower style, both factories ending in the same
 * initWithTotalParticles, which can also be called on a subclass instance with any count.
 */
#include "engine/ParticleFlower.h"

#include "engine/ParticleStyle.h"

namespace engine {

namespace {

const ParticleStyle kStyle = {-1.0f, Point(0, 0), 80.0f, 10.0f, -60.0f, 15.0f, 90.0f, 360.0f, false, Point(0, 0), 4.0f, 1.0f, 30.0f, 10.0f, 4.0f,
    Color4F(0.5f, 0.5f, 0.5f, 1.0f), Color4F(0.5f, 0.5f, 0.5f, 0.5f), Color4F(0, 0, 0, 1.0f), Color4F(0, 0, 0, 0), true};

}  // namespace

ParticleFlower* ParticleFlower::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleFlower* ParticleFlower::createWithTotalParticles(unsigned count)
{
    ParticleFlower* system = new ParticleFlower();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleFlower::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    // Overwrites what the base set-up chose, so custom values must be set after this call.
    kStyle.applyTo(*this, count);
    return true;
}

}  // namespace engine
