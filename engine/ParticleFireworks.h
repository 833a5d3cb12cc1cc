#pragma once

#include "engine/ParticleSystemQuad.h"

namespace engine {

// Built-in style: sparks shot upwards that fall back under gravity.
// Emits in gravity mode; every value can be changed after set-up.
class ParticleFireworks : public ParticleSystemQuad {
public:
    static constexpr unsigned kDefaultParticles = 1500;

    static ParticleFireworks* create();
    static ParticleFireworks* createWithTotalParticles(unsigned count);
    bool initWithTotalParticles(unsigned count) override;

protected:
    ParticleFireworks() = default;
};

}  // namespace engine
