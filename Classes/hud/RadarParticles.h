#pragma once

#include "engine/ParticleFlower.h"

// A fast green pulse of dots; made with new and init() (no factory).
class RadarParticles : public engine::ParticleFlower {
public:
    RadarParticles() = default;

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;
};
