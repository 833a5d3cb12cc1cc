#include "engine/ParticleSun.h"

#include "engine/Director.h"

namespace engine {

ParticleSun* ParticleSun::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleSun* ParticleSun::createWithTotalParticles(unsigned count)
{
    ParticleSun* system = new ParticleSun();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleSun::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    setDuration(-1.0f);
    setEmitterMode(EmitterMode::Gravity);
    setGravity(Point(0.0f, 0.0f));
    setSpeed(20.0f);
    setSpeedVar(5.0f);
    setRadialAccel(0.0f);
    setRadialAccelVar(0);
    setTangentialAccel(0.0f);
    setTangentialAccelVar(0);
    setAngle(90.0f);
    setAngleVar(360.0f);
    Size winSize = Director::shared()->getWinSize();
    setPosition(Point(winSize.width / 2, winSize.height / 2));
    setPosVar(Point(0, 0));
    setLife(1.0f);
    setLifeVar(0.5f);
    setStartSize(30.0f);
    setStartSizeVar(10.0f);
    setEndSize(kStartSizeEqualToEndSize);
    setEndSizeVar(0);
    setEmissionRate(static_cast<float>(count) / 1.0f);
    setStartColor(Color4F(0.76f, 0.25f, 0.12f, 1.0f));
    setStartColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    setEndColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    setEndColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    setBlendAdditive(true);
    return true;
}

}  // namespace engine
