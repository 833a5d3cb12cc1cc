#pragma once

#include "engine/ParticleSun.h"

// A short trail of flame (the exhaust burn), with variants for the title
// and cut screens.
class FireTrailParticles : public engine::ParticleSun {
public:
    static FireTrailParticles* node();

    bool init() override;
    bool initWithTotalParticles(unsigned count) override;
    virtual void setBlue();
    virtual void setLargeTitleVersion();
    virtual void setCutSceneVersion();
    // Starts emission over without clearing the live particles.
    virtual void resetElapsed();
    // Smaller flame at unscaled offsets.
    void setFlinder();

protected:
    FireTrailParticles() = default;
};
