/*
 * Checks the particle presets in two ways: first as plain data, reading the plist and testing its
 * keys, values and texture, then through the engine, by creating a system and running it for a
 * second. The data test names the faulty setting, while the engine test shows that the preset
 * works as a whole.
 */
#include "engine/ParticleSystemQuad.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/ContentNames.h"

namespace {

class ParticleContentTest : public ContentFixture {};

// Each key must be present in every preset, even where a value goes unused by its emitter type.
const char* const kRequiredKeys[] = {
    "textureFileName", "maxParticles", "duration", "emitterType", "positionType", "blendAdditive",
    "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration",
    "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "particleLifespan",
    "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "finishParticleSizeVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
    "rotationEndVariance", "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
    "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
    "finishColorAlpha", "finishColorVarianceRed", "finishColorVarianceGreen",
    "finishColorVarianceBlue", "finishColorVarianceAlpha", "sourcePositionx", "sourcePositiony",
    "sourcePositionVariancex", "sourcePositionVariancey", "emissionRate", "maxRadius",
    "maxRadiusVariance", "minRadius", "rotatePerSecond", "rotatePerSecondVariance"};

TEST_P(ParticleContentTest, PresetsHaveEverySettingAndTheirTexture) {
    for (const std::string& name : ContentNames::particlePresets()) {
        SCOPED_TRACE(name);
        engine::Value preset;
        // Stops the test on a failed read, since the lookups below need the parsed preset.
        ASSERT_TRUE(readPlist(name, preset));
        for (const char* key : kRequiredKeys) {
            EXPECT_NE(preset.find(key), nullptr) << "missing " << key;
        }
        EXPECT_GT(preset["maxParticles"].asInt(), 0);
        EXPECT_GT(preset["particleLifespan"].asFloat(), 0.0f);
        EXPECT_GT(preset["emissionRate"].asFloat(), 0.0f);
        const float duration = preset["duration"].asFloat();
        // Exactly -1 is accepted besides positive lengths; 0 and other negative values fail.
        EXPECT_TRUE(duration == -1.0f || duration > 0.0f) << duration;
        // The argument -1 lies outside both ranges accepted below, so it cannot pass for a real
        // type the way 0 would.
        const int emitterType = preset["emitterType"].asInt(-1);
        const int positionType = preset["positionType"].asInt(-1);
        EXPECT_TRUE(emitterType == 0 || emitterType == 1);
        EXPECT_TRUE(positionType >= 0 && positionType <= 2);
        // The texture name is resolved against the preset's own path, not the working directory.
        const std::string texture = relativeTo(preset["textureFileName"].asString(), fullPath(name));
        int width = 0, height = 0;
        EXPECT_TRUE(decodePNG(texture, width, height)) << texture;
    }
}

TEST_P(ParticleContentTest, EveryPresetLoadsAndEmits) {
    for (const std::string& name : ContentNames::particlePresets()) {
        SCOPED_TRACE(name);
        engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(name);
        ASSERT_NE(system, nullptr);
        EXPECT_NE(system->getTexture(), nullptr);
        // Sixty steps of 1/60 simulate one second without waiting. Particles must still be alive
        // at the end, so a short burst that has died out by then fails.
        for (int frame = 0; frame < 60; ++frame) {  // its first second
            system->update(1.0f / 60);
        }
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_LE(system->getParticleCount(), system->getTotalParticles());
    }
}

CONTENT_TEST_AT_BOTH_SCALES(ParticleContentTest);

}  // namespace
