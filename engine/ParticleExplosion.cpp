#include "engine/ParticleExplosion.h"

#include "engine/Director.h"

namespace engine {

ParticleExplosion* ParticleExplosion::create()
{
    return createWithTotalParticles(kDefaultParticles);
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(unsigned count)
{
    ParticleExplosion* system = new ParticleExplosion();
    return autoreleased(system, system->initWithTotalParticles(count));
}

bool ParticleExplosion::initWithTotalParticles(unsigned count)
{
    if (!ParticleSystemQuad::initWithTotalParticles(count)) {
        return false;
    }
    setDuration(0.1f);
    setEmitterMode(EmitterMode::Gravity);
    setGravity(Point(0.0f, 0.0f));
    setSpeed(70.0f);
    setSpeedVar(40.0f);
    setRadialAccel(0.0f);
    setRadialAccelVar(0);
    setTangentialAccel(0.0f);
    setTangentialAccelVar(0);
    setAngle(90.0f);
    setAngleVar(360.0f);
    Size winSize = Director::shared()->getWinSize();
    setPosition(Point(winSize.width / 2, winSize.height / 2));
    setPosVar(Point(0, 0));
    setLife(5.0f);
    setLifeVar(2.0f);
    setStartSize(15.0f);
    setStartSizeVar(10.0f);
    setEndSize(kStartSizeEqualToEndSize);
    setEndSizeVar(0);
    setEmissionRate(static_cast<float>(count) / 0.1f);
    setStartColor(Color4F(0.7f, 0.1f, 0.2f, 1.0f));
    setStartColorVar(Color4F(0.5f, 0.5f, 0.5f, 0.0f));
    setEndColor(Color4F(0.5f, 0.5f, 0.5f, 0.0f));
    setEndColorVar(Color4F(0.5f, 0.5f, 0.5f, 0.0f));
    setBlendAdditive(false);
    return true;
}

}  // namespace engine
