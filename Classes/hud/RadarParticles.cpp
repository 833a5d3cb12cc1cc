/*
 * Configures a stopped emitter of small green dots that fly fast from one point. The 16-bit
 * RGBA4444 format holds for the whole set-up, including the load of the dot image, and ends with
 * the scope on either return.
 */
#include "Classes/hud/RadarParticles.h"

#include "Classes/hud/ParticlePreset.h"
#include "Classes/race/RaceMetrics.h"

bool RadarParticles::init()
{
    return initWithTotalParticles(20);
}

bool RadarParticles::initWithTotalParticles(unsigned count)
{
    ParticlePreset::FormatScope format(engine::PixelFormat::RGBA4444);
    if (!engine::ParticleFlower::initWithTotalParticles(count)) {
        return false;
    }
    const float s = RaceMetrics::tabletScale();
    setPositionType(PositionType::Grouped);
    setLife(0.5f);
    setLifeVar(0);
    setDuration(kDurationInfinity);
    setAngleVar(0);
    setSpeed(1000);
    setSpeedVar(0);
    setPosVar(engine::Point(0, 0));
    setSourcePosition(engine::Point(0, 0));
    setStartSize(5 * s);
    setStartSizeVar(0);
    setEndSize(10 * s);
    // Reads the life set above, so it must follow setLife: 20 / 0.5 gives 40 dots a second, which
    // keeps about 20 alive at once.
    setEmissionRate(20 / getLife());
    ParticlePreset::setTexture(this, "dot.png");
    setPositionType(PositionType::Relative);
    setStartColor(engine::Color4F(0, 0.8f, 0.3f, 1));
    setStartColorVar(ParticlePreset::withAlphaOf(engine::Color4F(0, 0.9f, 0, 0), getStartColorVar()));
    setEndColor(engine::Color4F(0, 0.8f, 0.3f, 1));
    setEndColorVar(engine::Color4F(0, 0, 0, 0));
    stopSystem();
    return true;
}
