#pragma once

#include <string>
#include <vector>

#include "engine/ParticleSystem.h"

namespace engine {

// A particle system drawn as one textured, tinted and turned square per
// particle, all in one draw call.
class ParticleSystemQuad : public ParticleSystem {
public:
    // From a particle preset .plist; null (with a log line) when it cannot be read.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(unsigned count);

    // Limits the particles to a region of the texture (pixels, y down).
    void setTextureRect(const Rect& rect);
    void setTexture(Texture2D* texture) override;

    // The squares of the live particles, in the emitter's coordinates.
    const std::vector<TexturedQuad>& updateQuads();
    void draw(Renderer& renderer) override;

protected:
    ParticleSystemQuad() = default;

private:
    // The texture coordinates of the quads from first on.
    void setTextureCoords(size_t first);
    static void placeQuad(TexturedQuad& quad, const Particle& particle, const DrawOrigin& origin);

    float u0_ = 0, v0_ = 0, u1_ = 1, v1_ = 1;
    std::vector<TexturedQuad> quads_;
};

}  // namespace engine
