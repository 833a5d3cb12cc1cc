/*
 * Emits a half-second swirl of flame. node() leaves it stopped; resetElapsed() then starts it or
 * extends a swirl already running.
 */
#include "Classes/hud/GalaxyParticles.h"

#include "Classes/hud/ParticlePreset.h"
#include "Classes/race/RaceMetrics.h"

GalaxyParticles* GalaxyParticles::node()
{
    GalaxyParticles* particles = new GalaxyParticles();
    return engine::autoreleased(particles, particles->init());
}

bool GalaxyParticles::init()
{
    return initWithTotalParticles(200);
}

bool GalaxyParticles::initWithTotalParticles(unsigned count)
{
    ParticlePreset::FormatScope format(engine::PixelFormat::RGBA4444);
    if (!engine::ParticleGalaxy::initWithTotalParticles(count)) {
        return false;
    }
    // Ends the RGBA4444 setting early, so fire.png below is not loaded under it.
    format.restore();
    const float s = RaceMetrics::tabletScale();
    setDuration(0.5f);
    setSpeed(50);
    setSpeedVar(20);
    setLife(2);
    // 200 * 0.5 gives 100 particles a second, so one 0.5 s run emits about 50.
    setEmissionRate(static_cast<float>(getTotalParticles()) * 0.5f);
    setStartSize(60 * s);
    setStartSizeVar(20 * s);
    setSourcePosition(engine::Point(0, -25 * s));
    setPositionType(PositionType::Relative);
    stopSystem();
    ParticlePreset::setTexture(this, "fire.png");
    return true;
}

void GalaxyParticles::resetElapsed()
{
    setActive(true);
    // Without this, a finished run would stop again immediately after being made active.
    setElapsed(0);
}
