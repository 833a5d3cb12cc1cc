#pragma once

#include "engine/ParticleExplosion.h"

// A ring of yellow stars flying out in every direction.
class RingParticles : public engine::ParticleExplosion {
public:
    static RingParticles* node();

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;

protected:
    RingParticles() = default;
};
