#pragma once

#include "engine/ParticleExplosion.h"

// A burst of white stars fading to blue (tricks and title flourishes).
class FlorishParticles : public engine::ParticleExplosion {
public:
    static FlorishParticles* node();

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;

protected:
    FlorishParticles() = default;
};
