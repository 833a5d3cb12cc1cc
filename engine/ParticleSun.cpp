#include "engine/ParticleSun.h"

#include "engine/ParticleStyle.h"

namespace engine {

namespace {

// Values are matched to the struct's fields by position, so reordering those fields means
// reordering these. An angle variance of 360 lets particles leave in every direction.
const ParticleStyle kStyle = {-1.0f, Point(0, 0), 20.0f, 5.0f, 0.0f, 0.0f, 90.0f, 360.0f, false, Point(0, 0), 1.0f, 0.5f, 30.0f, 10.0f, 1.0f,
    Color4F(0.76f, 0.25f, 0.12f, 1.0f), Color4F(0, 0, 0, 0), Color4F(0, 0, 0, 1.0f), Color4F(0, 0, 0, 0), true};

}  // namespace

ParticleSun* ParticleSun::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleSun* ParticleSun::createWithTotalParticles(unsigned count)
{
    ParticleSun* system = new ParticleSun();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleSun::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    // The style goes on last because the base set-up resets blending and emitter mode.
    kStyle.applyTo(*this, count);
    return true;
}

}  // namespace engine
