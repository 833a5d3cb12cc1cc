#pragma once

#include "engine/ParticleSystemQuad.h"

namespace engine {

// Built-in style: particles curling back towards the centre in petals.
// Emits in gravity mode; every value can be changed after set-up.
class ParticleFlower : public ParticleSystemQuad {
public:
    static constexpr unsigned kDefaultParticles = 250;

    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(unsigned count);
    bool initWithTotalParticles(unsigned count) override;

protected:
    ParticleFlower() = default;
};

}  // namespace engine
