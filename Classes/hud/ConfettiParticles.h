#pragma once

#include "engine/ParticleFireworks.h"

// Confetti squares or coins thrown up and falling.
class ConfettiParticles : public engine::ParticleFireworks {
public:
    static ConfettiParticles* node();

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;
    void setCoins();
    void setConfetti();

protected:
    ConfettiParticles() = default;
};
