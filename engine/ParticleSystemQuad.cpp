#include "engine/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// The channel in 0-255, rounded half away from zero as lround does: adding
// the half in double precision is exact for every float, so truncating the
// sum rounds without a library call.
uint8_t toByte(float channel)
{
    const float scaled = std::min(1.0f, std::max(0.0f, channel)) * 255;
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    ParticleSystemQuad* system = new ParticleSystemQuad();
    return autoreleased(system, system->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned count)
{
    ParticleSystemQuad* system = new ParticleSystemQuad();
    return autoreleased(system, system->initWithTotalParticles(count));
}

void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    ParticleSystem::setTexture(texture);
    u0_ = v0_ = 0;
    u1_ = v1_ = 1;
    setTextureCoords(0);
}

void ParticleSystemQuad::setTextureRect(const Rect& rect)
{
    Texture2D* texture = getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        return;
    }
    float width = static_cast<float>(texture->getPixelsWide());
    float height = static_cast<float>(texture->getPixelsHigh());
    u0_ = rect.getMinX() / width;
    u1_ = rect.getMaxX() / width;
    v0_ = rect.getMinY() / height;
    v1_ = rect.getMaxY() / height;
    setTextureCoords(0);
}

void ParticleSystemQuad::setTextureCoords(size_t first)
{
    for (size_t i = first; i < quads_.size(); ++i) {
        TexturedQuad& quad = quads_[i];
        quad.bottomLeft.u = quad.topLeft.u = u0_;
        quad.bottomRight.u = quad.topRight.u = u1_;
        quad.bottomLeft.v = quad.bottomRight.v = v1_;
        quad.topLeft.v = quad.topRight.v = v0_;
    }
}

void ParticleSystemQuad::placeQuad(TexturedQuad& quad, const Particle& particle, const DrawOrigin& origin)
{
    const Point centre = drawPosition(particle, origin);
    const float half = particle.size / 2;
    const Color4B color(toByte(particle.color.r), toByte(particle.color.g), toByte(particle.color.b),
                        toByte(particle.color.a));
    auto place = [&color](TexturedVertex& vertex, float x, float y) {
        vertex.x = x;
        vertex.y = y;
        vertex.color = color;
    };
    // Spin is clockwise in degrees, like node rotation. An unspun particle's
    // corners are the centre plus the half size, as the rotation by zero gives.
    if (particle.rotation == 0) {
        place(quad.bottomLeft, centre.x + -half, centre.y + -half);
        place(quad.bottomRight, centre.x + half, centre.y + -half);
        place(quad.topLeft, centre.x + -half, centre.y + half);
        place(quad.topRight, centre.x + half, centre.y + half);
        return;
    }
    const float radians = -degreesToRadians(particle.rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    auto corner = [&](TexturedVertex& vertex, float dx, float dy) {
        place(vertex, centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
    };
    corner(quad.bottomLeft, -half, -half);
    corner(quad.bottomRight, half, -half);
    corner(quad.topLeft, -half, half);
    corner(quad.topRight, half, half);
}

// The quads are kept from frame to frame with their texture coordinates;
// each frame moves and tints them.
const std::vector<TexturedQuad>& ParticleSystemQuad::updateQuads()
{
    const Particles particles = getParticles();
    const size_t kept = quads_.size();
    quads_.resize(particles.size());
    setTextureCoords(kept);
    const DrawOrigin origin = drawOrigin();
    TexturedQuad* quad = quads_.data();
    for (const Particle& particle : particles) {
        placeQuad(*quad++, particle, origin);
    }
    return quads_;
}

void ParticleSystemQuad::draw(Renderer& renderer)
{
    if (getParticleCount() == 0) {
        return;
    }
    updateQuads();
    renderer.drawQuads(getTexture(), quads_.data(), quads_.size(), getBlendFunc());
}

}  // namespace engine
