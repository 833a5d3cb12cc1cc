#pragma once

#include "engine/ParticleFlower.h"

// The vehicle's boost sparks: short bursts of stars behind the car.
class BoostParticles : public engine::ParticleFlower {
public:
    static BoostParticles* node();

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;
    // A wide fast burst (big) or a narrow slow one; restarts the emitter.
    virtual void runBoostBig(bool big);

protected:
    BoostParticles() = default;
};
