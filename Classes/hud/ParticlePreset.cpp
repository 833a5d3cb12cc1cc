/*
 * Shared set-up steps for the particle effects: a scope that switches the default texture format,
 * a texture loader that tolerates a missing image, and small colour and count helpers. A scope
 * ends at a fixed format, not at the one set before it.
 */
#include "Classes/hud/ParticlePreset.h"

#include "Classes/race/RaceMetrics.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

ParticlePreset::FormatScope::FormatScope(engine::PixelFormat format)
{
    engine::Texture2D::setDefaultPixelFormat(format);
}

ParticlePreset::FormatScope::~FormatScope()
{
    restore();
}

void ParticlePreset::FormatScope::restore()
{
    // The flag makes a second call do nothing, so the destructor cannot undo a format chosen after
    // an early restore.
    if (active_) {
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
        active_ = false;
    }
}

void ParticlePreset::setTexture(engine::ParticleSystem* system, const std::string& file)
{
    engine::Texture2D* texture = engine::TextureCache::shared()->addImage(file);
    if (!texture) {
        engine::log("ParticlePreset: texture %s is missing", file.c_str());
        return;
    }
    system->setTexture(texture);
}

engine::Color4F ParticlePreset::withAlphaOf(engine::Color4F color, const engine::Color4F& alphaSource)
{
    color.a = alphaSource.a;
    return color;
}

unsigned ParticlePreset::scaledCount(float count)
{
    return static_cast<unsigned>(count * RaceMetrics::tabletScale());
}
