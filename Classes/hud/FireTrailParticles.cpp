/*
 * Produces a brief flame trail from a stopped emitter. Callers may first apply a colour or layout
 * variant, then start it; resetElapsed() prolongs the short burn. The variants overwrite only some
 * properties, so values from an earlier variant can remain.
 */
#include "Classes/hud/FireTrailParticles.h"

#include "Classes/hud/ParticlePreset.h"
#include "Classes/race/RaceMetrics.h"

FireTrailParticles* FireTrailParticles::node()
{
    FireTrailParticles* particles = new FireTrailParticles();
    return engine::autoreleased(particles, particles->init());
}

bool FireTrailParticles::init()
{
    return initWithTotalParticles(100);
}

bool FireTrailParticles::initWithTotalParticles(unsigned count)
{
    if (!engine::ParticleSun::initWithTotalParticles(count)) {
        return false;
    }
    const float s = RaceMetrics::tabletScale();
    setStartColor(engine::Color4F(0.76f, 0.25f, 0.12f, 1));
    setEndColor(engine::Color4F(0, 0, 0, 1));
    ParticlePreset::setTexture(this, "fire.png");
    setLife(0.4f);
    setLifeVar(0.2f);
    setDuration(0.25f);
    setSourcePosition(engine::Point(25 * s, 0));
    setStartSize(64 * s);
    setPositionType(PositionType::Relative);
    stopSystem();
    return true;
}

void FireTrailParticles::setBlue()
{
    setStartColor(engine::Color4F(0, 0.2f, 0.8f, 1));
    setEndColor(engine::Color4F(0.76f, 0.25f, 0.12f, 0.5f));
}

void FireTrailParticles::setLargeTitleVersion()
{
    const float s = RaceMetrics::tabletScale();
    // Without an end time the flame burns until stopped, but setting this does not start the
    // emitter that init() stopped.
    setDuration(kDurationInfinity);
    setEmissionRate(75);
    setSourcePosition(engine::Point(35 * s, 30 * s));
    setStartSize(150 * s);
    setEndSize(1);
    setSpeed(600 * s);
    // With y up, -135 degrees points down and to the left; no variance keeps the jet straight.
    setAngle(-135);
    setAngleVar(0);
}

void FireTrailParticles::setCutSceneVersion()
{
    const float s = RaceMetrics::tabletScale();
    setDuration(kDurationInfinity);
    setEmissionRate(150);
    setSourcePosition(engine::Point(0, 0));
    setPosVar(engine::Point(0, 0));
    setStartSize(150 * s);
    setEndSize(1);
    setSpeed(500);
    setAngle(0);
    // The wide variance throws flame in all directions from a single point.
    setAngleVar(360);
}

void FireTrailParticles::resetElapsed()
{
    setActive(true);
    // Needed along with the active flag: an elapsed time already past the 0.25 s duration would
    // end emission again at once.
    setElapsed(0);
}

void FireTrailParticles::setFlinder()
{
    setSourcePosition(engine::Point(-25, -10));
    setStartSize(50);
}
