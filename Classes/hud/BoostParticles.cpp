/*
 * Emits stars in short bursts. node() runs init(), which sizes the pool and configures a stopped
 * emitter; each runBoostBig() call then picks a strength and restarts it. The tablet scale is read
 * again at each burst.
 */
#include "Classes/hud/BoostParticles.h"

#include "Classes/hud/ParticlePreset.h"
#include "Classes/race/RaceMetrics.h"

BoostParticles* BoostParticles::node()
{
    BoostParticles* particles = new BoostParticles();
    return engine::autoreleased(particles, particles->init());
}

bool BoostParticles::init()
{
    return initWithTotalParticles(ParticlePreset::scaledCount(200));
}

bool BoostParticles::initWithTotalParticles(unsigned count)
{
    // Must live to the end of the method, so that the texture set below is also loaded under this
    // format.
    ParticlePreset::FormatScope format(engine::PixelFormat::RGBA4444);
    if (!engine::ParticleFlower::initWithTotalParticles(count)) {
        return false;
    }
    const float s = RaceMetrics::tabletScale();
    setLife(0.5f);
    setLifeVar(0.2f);
    setDuration(0.75f);
    setPosVar(engine::Point(0, 10 * s));
    setSourcePosition(engine::Point(-10 * s, 0));
    setEmissionRate(60 / getLife());
    ParticlePreset::setTexture(this, "stars-grayscale.png");
    setPositionType(PositionType::Relative);
    setStartColor(engine::Color4F(0, 0.4f, 0.6f, 1));
    setStartColorVar(ParticlePreset::withAlphaOf(engine::Color4F(0, 0.5f, 0.5f, 0), getStartColorVar()));
    stopSystem();
    return true;
}

void BoostParticles::runBoostBig(bool big)
{
    const float s = RaceMetrics::tabletScale();
    if (big) {
        setAngleVar(360);
        setSpeed(700);
        // At scale 1 and a life of 0.5 s this is 200 / 0.5 = 400 particles a second, against 60 /
        // 0.5 = 120 for the small burst.
        setEmissionRate(200 * s / getLife());
    } else {
        setAngleVar(180);
        setSpeed(80);
        setEmissionRate(60 * s / getLife());
    }
    resetSystem();
}
