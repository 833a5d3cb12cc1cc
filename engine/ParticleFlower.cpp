#include "engine/ParticleFlower.h"

#include "engine/Director.h"

namespace engine {

ParticleFlower* ParticleFlower::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleFlower* ParticleFlower::createWithTotalParticles(unsigned count)
{
    ParticleFlower* system = new ParticleFlower();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleFlower::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    setDuration(-1.0f);
    setEmitterMode(EmitterMode::Gravity);
    setGravity(Point(0.0f, 0.0f));
    setSpeed(80.0f);
    setSpeedVar(10.0f);
    setRadialAccel(-60.0f);
    setRadialAccelVar(0);
    setTangentialAccel(15.0f);
    setTangentialAccelVar(0);
    setAngle(90.0f);
    setAngleVar(360.0f);
    Size winSize = Director::shared()->getWinSize();
    setPosition(Point(winSize.width / 2, winSize.height / 2));
    setPosVar(Point(0, 0));
    setLife(4.0f);
    setLifeVar(1.0f);
    setStartSize(30.0f);
    setStartSizeVar(10.0f);
    setEndSize(kStartSizeEqualToEndSize);
    setEndSizeVar(0);
    setEmissionRate(static_cast<float>(count) / 4.0f);
    setStartColor(Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    setStartColorVar(Color4F(0.5f, 0.5f, 0.5f, 0.5f));
    setEndColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    setEndColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    setBlendAdditive(true);
    return true;
}

}  // namespace engine
