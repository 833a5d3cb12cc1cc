/*
 * Prepares a burst of stars that fly out fast and fade away. node() returns it stopped, so the
 * caller decides when it fires. No tablet scale is applied to its speed.
 */
#include "Classes/hud/FlorishParticles.h"

#include "Classes/hud/ParticlePreset.h"

FlorishParticles* FlorishParticles::node()
{
    FlorishParticles* particles = new FlorishParticles();
    return engine::autoreleased(particles, particles->init());
}

bool FlorishParticles::init()
{
    return initWithTotalParticles(200);
}

bool FlorishParticles::initWithTotalParticles(unsigned count)
{
    ParticlePreset::FormatScope format(engine::PixelFormat::RGBA4444);
    if (!engine::ParticleExplosion::initWithTotalParticles(count)) {
        return false;
    }
    setLife(3);
    setLifeVar(0.2f);
    // A weak pull: over a 3 s life it changes the speed by about 21, against a launch speed of
    // 700.
    setGravity(engine::Point(0, -7));
    setSpeed(700);
    setSpeedVar(150);
    setSourcePosition(engine::Point(0, 0));
    ParticlePreset::setTexture(this, "stars-grayscale.png");
    setPositionType(PositionType::Relative);
    setStartColor(engine::Color4F(1, 1, 1, 1));
    setStartColorVar(ParticlePreset::withAlphaOf(engine::Color4F(0, 0, 0, 0), getStartColorVar()));
    // Alpha 0 makes the stars vanish as they turn blue.
    setEndColor(engine::Color4F(0, 0, 1, 0));
    setEndColorVar(ParticlePreset::withAlphaOf(engine::Color4F(0, 0.1f, 0, 0), getEndColorVar()));
    stopSystem();
    return true;
}
