#include "engine/ParticleGalaxy.h"

#include "engine/Director.h"

namespace engine {

ParticleGalaxy* ParticleGalaxy::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleGalaxy* ParticleGalaxy::createWithTotalParticles(unsigned count)
{
    ParticleGalaxy* system = new ParticleGalaxy();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleGalaxy::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    setDuration(-1.0f);
    setEmitterMode(EmitterMode::Gravity);
    setGravity(Point(0.0f, 0.0f));
    setSpeed(60.0f);
    setSpeedVar(10.0f);
    setRadialAccel(-80.0f);
    setRadialAccelVar(0);
    setTangentialAccel(80.0f);
    setTangentialAccelVar(0);
    setAngle(90.0f);
    setAngleVar(360.0f);
    Size winSize = Director::shared()->getWinSize();
    setPosition(Point(winSize.width / 2, winSize.height / 2));
    setPosVar(Point(0, 0));
    setLife(4.0f);
    setLifeVar(1.0f);
    setStartSize(37.0f);
    setStartSizeVar(10.0f);
    setEndSize(kStartSizeEqualToEndSize);
    setEndSizeVar(0);
    setEmissionRate(static_cast<float>(count) / 4.0f);
    setStartColor(Color4F(0.12f, 0.25f, 0.76f, 1.0f));
    setStartColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    setEndColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    setEndColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    setBlendAdditive(true);
    return true;
}

}  // namespace engine
