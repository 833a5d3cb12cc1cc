#include "engine/ParticleFireworks.h"

#include "engine/Director.h"

namespace engine {

ParticleFireworks* ParticleFireworks::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleFireworks* ParticleFireworks::createWithTotalParticles(unsigned count)
{
    ParticleFireworks* system = new ParticleFireworks();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleFireworks::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    setDuration(-1.0f);
    setEmitterMode(EmitterMode::Gravity);
    setGravity(Point(0.0f, -90.0f));
    setSpeed(180.0f);
    setSpeedVar(50.0f);
    setRadialAccel(0.0f);
    setRadialAccelVar(0);
    setTangentialAccel(0.0f);
    setTangentialAccelVar(0);
    setAngle(90.0f);
    setAngleVar(20.0f);
    Size winSize = Director::shared()->getWinSize();
    setPosition(Point(winSize.width / 2, winSize.height / 2));
    setPosVar(Point(0, 0));
    setLife(3.5f);
    setLifeVar(1.0f);
    setStartSize(8.0f);
    setStartSizeVar(2.0f);
    setEndSize(kStartSizeEqualToEndSize);
    setEndSizeVar(0);
    setEmissionRate(static_cast<float>(count) / 3.5f);
    setStartColor(Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    setStartColorVar(Color4F(0.5f, 0.5f, 0.5f, 0.1f));
    setEndColor(Color4F(0.1f, 0.1f, 0.1f, 0.2f));
    setEndColorVar(Color4F(0.1f, 0.1f, 0.1f, 0.2f));
    setBlendAdditive(false);
    return true;
}

}  // namespace engine
