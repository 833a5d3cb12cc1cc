#pragma once

#include "engine/ParticleSystemQuad.h"

namespace engine {

// Built-in style: a cool spiral swirling around its centre.
// Emits in gravity mode; every value can be changed after set-up.
class ParticleGalaxy : public ParticleSystemQuad {
public:
    static constexpr unsigned kDefaultParticles = 200;

    static ParticleGalaxy* create();
    static ParticleGalaxy* createWithTotalParticles(unsigned count);
    bool initWithTotalParticles(unsigned count) override;

protected:
    ParticleGalaxy() = default;
};

}  // namespace engine
