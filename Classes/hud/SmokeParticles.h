#pragma once

#include "engine/ParticleSmoke.h"

// A puff of flame-tinted smoke, with volcano and cloud variants.
class SmokeParticles : public engine::ParticleSmoke {
public:
    static constexpr unsigned kParticles = 60;
    static constexpr unsigned kBigParticles = 400;

    static SmokeParticles* node();

    virtual bool initBig();
    bool init() override;
    bool initWithTotalParticles(unsigned count) override;
    // Starts emission over without clearing the live particles.
    virtual void resetElapsed();
    virtual void setClouds();
    virtual void setVolcano();

protected:
    SmokeParticles() = default;
};
