/*
 * Pushes one style's constants into a particle system through its setters, leaving it in gravity
 * mode. Position, emission rate and blending are overwritten as well, so a caller's own
 * adjustments must come afterwards.
 */
#include "engine/ParticleStyle.h"

#include "engine/Director.h"
#include "engine/ParticleSystem.h"

namespace engine {

void ParticleStyle::applyTo(ParticleSystem& system, unsigned count) const
{
    system.setDuration(duration);
    system.setEmitterMode(ParticleSystem::EmitterMode::Gravity);
    system.setGravity(gravity);
    system.setSpeed(speed);
    system.setSpeedVar(speedVar);
    system.setRadialAccel(radialAccel);
    system.setRadialAccelVar(0);
    system.setTangentialAccel(tangentialAccel);
    system.setTangentialAccelVar(0);
    system.setAngle(angle);
    system.setAngleVar(angleVar);
    Size winSize = Director::shared()->getWinSize();
    system.setPosition(Point(winSize.width / 2, atBottom ? 0 : winSize.height / 2));
    system.setPosVar(posVar);
    system.setLife(life);
    system.setLifeVar(lifeVar);
    system.setStartSize(startSize);
    system.setStartSizeVar(startSizeVar);
    // With this marker particles keep their start size, and the end size variance goes unused.
    system.setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    system.setEndSizeVar(0);
    // With 350 particles and a batch of one second this gives 350 per second.
    system.setEmissionRate(static_cast<float>(count) / secondsPerBatch);
    system.setStartColor(startColor);
    system.setStartColorVar(startColorVar);
    system.setEndColor(endColor);
    system.setEndColorVar(endColorVar);
    system.setBlendAdditive(additive);
}

}  // namespace engine
