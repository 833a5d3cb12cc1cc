#pragma once

#include "engine/ParticleSun.h"

// A wall of fire rising along the bottom of the screen; runs from creation.
class FirewallParticles : public engine::ParticleSun {
public:
    static FirewallParticles* node();

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;

protected:
    FirewallParticles() = default;
};
