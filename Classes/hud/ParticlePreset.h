#pragma once

#include "engine/Image.h"
#include "engine/Types.h"

#include <string>

namespace engine {
class ParticleSystem;
}

// Helpers the coded particle presets share.
class ParticlePreset {
public:
    // Switches the default texture format for a preset's set-up and back to
    // 32-bit RGBA8888 when it goes out of scope, also when the set-up fails.
    class FormatScope {
    public:
        explicit FormatScope(engine::PixelFormat format);
        ~FormatScope();
        FormatScope(const FormatScope&) = delete;
        FormatScope& operator=(const FormatScope&) = delete;
        // Restores RGBA8888 early (before a texture is loaded).
        void restore();

    private:
        bool active_ = true;
    };

    // Gives the system the texture of that image; a missing image leaves it
    // without one (the effect draws nothing) and logs.
    static void setTexture(engine::ParticleSystem* system, const std::string& file);
    // A colour with the alpha variance of another.
    static engine::Color4F withAlphaOf(engine::Color4F color, const engine::Color4F& alphaSource);
    // The whole part of 200 x TabletScale.
    static unsigned scaledCount(float count);
};
