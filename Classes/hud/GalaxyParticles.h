#pragma once

#include "engine/ParticleGalaxy.h"

// A swirl of flame around the vehicle.
class GalaxyParticles : public engine::ParticleGalaxy {
public:
    static GalaxyParticles* node();

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;
    // Starts emission over without clearing the live particles.
    virtual void resetElapsed();

protected:
    GalaxyParticles() = default;
};
