/*
 * Sets up a short smoke puff and offers two restylings of it. Both init variants lead to
 * initWithTotalParticles and differ only in the particle count; setVolcano and setClouds then
 * overwrite part of those values, so they belong after init. The system is left stopped, and
 * resetElapsed sets it emitting again.
 */
#include "Classes/hud/SmokeParticles.h"

#include "Classes/hud/ParticlePreset.h"
#include "Classes/race/RaceMetrics.h"

SmokeParticles* SmokeParticles::node()
{
    SmokeParticles* particles = new SmokeParticles();
    return engine::autoreleased(particles, particles->init());
}

bool SmokeParticles::initBig()
{
    return initWithTotalParticles(kBigParticles);
}

bool SmokeParticles::init()
{
    return initWithTotalParticles(kParticles);
}

bool SmokeParticles::initWithTotalParticles(unsigned count)
{
    ParticlePreset::FormatScope format(engine::PixelFormat::RGBA4444);
    if (!engine::ParticleSmoke::initWithTotalParticles(count)) {
        return false;
    }
    // Ends the 16-bit format before fire.png is loaded below, so that image is loaded under
    // RGBA8888; the scope's destructor then has nothing left to do.
    format.restore();
    const float s = RaceMetrics::tabletScale();
    setLife(0.4f);
    setLifeVar(0.2f);
    setDuration(0.25f);
    setSourcePosition(engine::Point(-20 * s, 0));
    setStartSize(50 * s);
    setPositionType(PositionType::Relative);
    setAngle(90);
    setAngleVar(5);
    stopSystem();
    ParticlePreset::setTexture(this, "fire.png");
    return true;
}

void SmokeParticles::resetElapsed()
{
    setActive(true);
    setElapsed(0);
}

void SmokeParticles::setVolcano()
{
    const float s = RaceMetrics::tabletScale();
    // Emits without end, unlike the 0.25 second puff that init sets.
    setDuration(kDurationInfinity);
    setStartSize(10 * s);
    setEndSize(100 * s);
    setAngle(90);
    setAngleVar(35);
    setSourcePosition(engine::Point(0, 0));
    setSpeed(100 * s);
    setLife(2.5f);
    setPosVar(engine::Point(0, 0));
}

void SmokeParticles::setClouds()
{
    const float s = RaceMetrics::tabletScale();
    setSourcePosition(engine::Point(30 * s, 0));
    setStartColor(engine::Color4F(1, 1, 1, 0.5f));
    setStartColorVar(engine::Color4F(0, 0, 0, 0));
    setEndColor(engine::Color4F(1, 1, 1, 0));
    setLife(0.2f);
    setSpeed(0);
    setSpeedVar(0);
    setLifeVar(0);
    setDuration(1);
    setStartSize(50 * s);
}
