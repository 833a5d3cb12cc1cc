#include "engine/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// The channel in 0-255, rounded half away from zero as lround does; the
// fraction of a float below 256 is exact, so no library call is needed.
uint8_t toByte(float channel)
{
    const float scaled = std::min(1.0f, std::max(0.0f, channel)) * 255;
    const int whole = static_cast<int>(scaled);
    return static_cast<uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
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
}

void ParticleSystemQuad::appendQuad(const Particle& particle)
{
    const Point centre = drawPosition(particle);
    const float half = particle.size / 2;
    const Color4B color(toByte(particle.color.r), toByte(particle.color.g), toByte(particle.color.b),
                        toByte(particle.color.a));
    // Spin is clockwise in degrees, like node rotation. An unspun particle's
    // corners are the centre plus the half size, as the rotation by zero gives.
    const bool spun = particle.rotation != 0;
    float c = 1;
    float s = 0;
    if (spun) {
        const float radians = -degreesToRadians(particle.rotation);
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // Written in place: a quad built aside and copied in costs more than its corners.
    auto place = [&](TexturedVertex& vertex, float dx, float dy, float u, float v) {
        vertex.x = spun ? centre.x + dx * c - dy * s : centre.x + dx;
        vertex.y = spun ? centre.y + dx * s + dy * c : centre.y + dy;
        vertex.color = color;
        vertex.u = u;
        vertex.v = v;
    };
    TexturedQuad& quad = quads_.emplace_back();
    place(quad.bottomLeft, -half, -half, u0_, v1_);
    place(quad.bottomRight, half, -half, u1_, v1_);
    place(quad.topLeft, -half, half, u0_, v0_);
    place(quad.topRight, half, half, u1_, v0_);
}

const std::vector<TexturedQuad>& ParticleSystemQuad::updateQuads()
{
    quads_.clear();
    quads_.reserve(getParticleCount());
    for (const Particle& particle : getParticles()) {
        appendQuad(particle);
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
