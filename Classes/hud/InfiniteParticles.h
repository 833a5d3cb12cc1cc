#pragma once

#include "engine/ParticleSystemQuad.h"

#include <string>

// A particle system configured wholly by a particle-definition file.
class InfiniteParticles : public engine::ParticleSystemQuad {
public:
    // Null when the file cannot be read or parsed.
    static InfiniteParticles* particleWithFile(const std::string& file);

protected:
    InfiniteParticles() = default;
};
