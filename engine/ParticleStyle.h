#pragma once

#include "engine/Types.h"

namespace engine {

class ParticleSystem;

// The values one built-in particle style gives a system in gravity mode.
// The emitter sits at the middle of the window, or at its bottom middle.
struct ParticleStyle {
    float duration;
    Point gravity;
    float speed, speedVar;
    float radialAccel, tangentialAccel;
    float angle, angleVar;
    bool atBottom;
    Point posVar;
    float life, lifeVar;
    float startSize, startSizeVar;
    float secondsPerBatch;  // emission rate = particle count / this
    Color4F startColor, startColorVar, endColor, endColorVar;
    bool additive;

    void applyTo(ParticleSystem& system, unsigned count) const;
};

}  // namespace engine
