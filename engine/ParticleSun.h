#pragma once

#include "engine/ParticleSystemQuad.h"

namespace engine {

// Built-in style: warm glowing embers spreading slowly from one point.
// Emits in gravity mode; every value can be changed after set-up.
class ParticleSun : public ParticleSystemQuad {
public:
    static constexpr unsigned kDefaultParticles = 350;

    static ParticleSun* create();
    static ParticleSun* createWithTotalParticles(unsigned count);
    bool initWithTotalParticles(unsigned count) override;

protected:
    ParticleSun() = default;
};

}  // namespace engine
