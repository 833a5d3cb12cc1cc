/*
 * Keeps a wide band of flame rising without end. node() sets up everything, and no stop call
 * follows, so the caller needs only to add it to a scene.
 */
#include "Classes/hud/FirewallParticles.h"

#include "Classes/hud/ParticlePreset.h"
#include "Classes/race/RaceMetrics.h"

FirewallParticles* FirewallParticles::node()
{
    FirewallParticles* particles = new FirewallParticles();
    return engine::autoreleased(particles, particles->init());
}

bool FirewallParticles::init()
{
    return initWithTotalParticles(1200);
}

bool FirewallParticles::initWithTotalParticles(unsigned count)
{
    if (!engine::ParticleSun::initWithTotalParticles(count)) {
        return false;
    }
    const float s = RaceMetrics::tabletScale();
    const engine::Point ratio = RaceMetrics::tabletRatio();
    setLife(9);
    setLifeVar(2.4f);
    setDuration(kDurationInfinity);
    setAngle(90);
    setAngleVar(15);
    // The centre 251 and spread 245 cover x from 6 to 496 before the width ratio is applied; the
    // negative y hides the flames' origin below the edge.
    setPosition(251 * ratio.x, -10 * s);
    setPosVar(engine::Point(245 * ratio.x, 0));
    setEmitterMode(EmitterMode::Gravity);
    setGravity(engine::Point(0, 0));
    setSpeed(90 * s);
    setSpeedVar(30 * s);
    setStartSize(64 * s);
    setEndSize(10 * s);
    // Must follow setLife(): 1200 particles / 9 s gives about 133 a second, which keeps the pool
    // in steady use.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getLife());
    setStartColor(engine::Color4F(1, 0.18f, 0, 0.62f));
    setStartColorVar(engine::Color4F(0, 0, 0, 0));
    setEndColor(engine::Color4F(1, 0.46f, 0, 0));
    setEndColorVar(engine::Color4F(0, 0, 0, 0));
    ParticlePreset::setTexture(this, "fire.png");
    return true;
}
