#pragma once

#include "engine/ParticleSystemQuad.h"

namespace engine {

// Built-in style: a short burst thrown out in every direction.
// Emits in gravity mode; every value can be changed after set-up.
class ParticleExplosion : public ParticleSystemQuad {
public:
    static constexpr unsigned kDefaultParticles = 700;

    static ParticleExplosion* create();
    static ParticleExplosion* createWithTotalParticles(unsigned count);
    bool initWithTotalParticles(unsigned count) override;

protected:
    ParticleExplosion() = default;
};

}  // namespace engine
