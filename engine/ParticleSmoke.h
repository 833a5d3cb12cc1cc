#pragma once

#include "engine/ParticleSystemQuad.h"

namespace engine {

// Built-in style: large grey puffs rising from the bottom middle of the screen.
// Emits in gravity mode; every value can be changed after set-up.
class ParticleSmoke : public ParticleSystemQuad {
public:
    static constexpr unsigned kDefaultParticles = 200;

    static ParticleSmoke* create();
    static ParticleSmoke* createWithTotalParticles(unsigned count);
    bool initWithTotalParticles(unsigned count) override;

protected:
    ParticleSmoke() = default;
};

}  // namespace engine
