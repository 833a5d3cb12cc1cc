/*
 * Throws up small squares or coins from one emitter. node() leaves it configured but stopped;
 * setCoins() or setConfetti() then chooses the look, and the caller starts it. Both setters write
 * the same sizes, colours and texture, so either can follow the other.
 */
#include "Classes/hud/ConfettiParticles.h"

#include "Classes/hud/ParticlePreset.h"
#include "Classes/race/RaceMetrics.h"

ConfettiParticles* ConfettiParticles::node()
{
    ConfettiParticles* particles = new ConfettiParticles();
    return engine::autoreleased(particles, particles->init());
}

bool ConfettiParticles::init()
{
    return initWithTotalParticles(ParticlePreset::scaledCount(200));
}

bool ConfettiParticles::initWithTotalParticles(unsigned count)
{
    ParticlePreset::FormatScope format(engine::PixelFormat::RGBA4444);
    if (!engine::ParticleFireworks::initWithTotalParticles(count)) {
        return false;
    }
    const float s = RaceMetrics::tabletScale();
    setDuration(2);
    setStartSize(4 * s);
    setStartSizeVar(3 * s);
    setStartSpinVar(100);
    // Particles keep the size they start with, which is why the two look setters need not touch
    // the end size.
    setEndSize(kStartSizeEqualToEndSize);
    ParticlePreset::setTexture(this, "square.png");
    stopSystem();
    return true;
}

void ConfettiParticles::setCoins()
{
    const float s = RaceMetrics::tabletScale();
    setStartSize(20 * s);
    setStartSizeVar(5 * s);
    setStartColor(engine::Color4F(1, 1, 1, 1));
    // No variance around white leaves the coin picture in its own colours.
    setStartColorVar(engine::Color4F(0, 0, 0, 0));
    setEndColor(engine::Color4F(1, 1, 1, 1));
    setEndColorVar(engine::Color4F(0, 0, 0, 0));
    ParticlePreset::setTexture(this, "cp3.png");
}

void ConfettiParticles::setConfetti()
{
    const float s = RaceMetrics::tabletScale();
    setStartSize(4 * s);
    setStartSizeVar(3 * s);
    setStartColor(engine::Color4F(0.5f, 0.5f, 0.5f, 1));
    // 0.5 plus or minus 0.5 spreads each colour channel over 0 to 1, giving squares of many
    // colours.
    setStartColorVar(engine::Color4F(0.5f, 0.5f, 0.5f, 0.1f));
    setEndColor(engine::Color4F(0.1f, 0.1f, 0.1f, 0.2f));
    setEndColorVar(engine::Color4F(0.1f, 0.1f, 0.1f, 0.2f));
    ParticlePreset::setTexture(this, "square.png");
}
