#include "engine/ParticleSmoke.h"

#include "engine/Director.h"

namespace engine {

ParticleSmoke* ParticleSmoke::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleSmoke* ParticleSmoke::createWithTotalParticles(unsigned count)
{
    ParticleSmoke* system = new ParticleSmoke();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleSmoke::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    setDuration(-1.0f);
    setEmitterMode(EmitterMode::Gravity);
    setGravity(Point(0.0f, 0.0f));
    setSpeed(25.0f);
    setSpeedVar(10.0f);
    setRadialAccel(0.0f);
    setRadialAccelVar(0);
    setTangentialAccel(0.0f);
    setTangentialAccelVar(0);
    setAngle(90.0f);
    setAngleVar(5.0f);
    Size winSize = Director::shared()->getWinSize();
    setPosition(Point(winSize.width / 2, 0));
    setPosVar(Point(20, 0));
    setLife(4.0f);
    setLifeVar(1.0f);
    setStartSize(60.0f);
    setStartSizeVar(10.0f);
    setEndSize(kStartSizeEqualToEndSize);
    setEndSizeVar(0);
    setEmissionRate(static_cast<float>(count) / 4.0f);
    setStartColor(Color4F(0.8f, 0.8f, 0.8f, 1.0f));
    setStartColorVar(Color4F(0.02f, 0.02f, 0.02f, 0.0f));
    setEndColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    setEndColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    setBlendAdditive(false);
    return true;
}

}  // namespace engine
