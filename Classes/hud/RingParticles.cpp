/*
 * Builds a stopped explosion whose stars spread as a ring. The factory runs init, which asks for
 * 200 particles and passes through the full set-up; the owner starts the effect later.
 */
#include "Classes/hud/RingParticles.h"

#include "Classes/hud/ParticlePreset.h"

RingParticles* RingParticles::node()
{
    RingParticles* particles = new RingParticles();
    return engine::autoreleased(particles, particles->init());
}

bool RingParticles::init()
{
    return initWithTotalParticles(200);
}

bool RingParticles::initWithTotalParticles(unsigned count)
{
    ParticlePreset::FormatScope format(engine::PixelFormat::RGBA4444);
    if (!engine::ParticleExplosion::initWithTotalParticles(count)) {
        return false;
    }
    setLife(1.2f);
    setLifeVar(0.1f);
    setGravity(engine::Point(0, 0));
    setSpeed(700);
    // With no speed variance and no gravity the stars stay equally far from the centre, which
    // makes the ring: after 1 second each is 700 out.
    setSpeedVar(0);
    setAngle(360);
    setAngleVar(360);
    setSourcePosition(engine::Point(0, 0));
    ParticlePreset::setTexture(this, "stars-grayscale.png");
    setPositionType(PositionType::Relative);
    setStartColor(engine::Color4F(1, 1, 0.5f, 1));
    setStartColorVar(ParticlePreset::withAlphaOf(engine::Color4F(0, 0, 0, 0), getStartColorVar()));
    setEndColor(engine::Color4F(1, 1, 1, 0));
    setEndColorVar(ParticlePreset::withAlphaOf(engine::Color4F(0, 0, 0, 0), getEndColorVar()));
    stopSystem();
    return true;
}
