// Reads arbitrary bytes as a particle preset file, as the game loads its
// presets (next to small pictures under the texture names our presets use),
// and runs the system it makes for two seconds of frames, building
// its quads each frame. Fails on a crash or undefined behaviour, and when the
// system holds more particles than its total.
#include "engine/AutoreleasePool.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystemQuad.h"
#include "fuzz/support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFrames = 120;
constexpr float kFrame = 1.0f / 60;
constexpr const char* kTextures[] = {"cp3.png", "dot.png", "fire.png", "square.png", "stars-grayscale.png"};

ScratchFolder& folder() {
    static ScratchFolder* made = new ScratchFolder();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    engine::Image picture;
    picture.initWithRGBA(2, 2, std::vector<unsigned char>(16, 0xff));
    for (const char* name : kTextures) {
        picture.saveToFile(folder().path() + name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(folder().write("preset.plist", data, size));
    if (!system) {
        return 0;
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        system->update(kFrame);
        const size_t quads = system->updateQuads().size();
        if (system->getParticleCount() > system->getTotalParticles() || quads > system->getParticleCount()) {
            std::fprintf(stderr, "%u particles and %zu quads for a total of %u\n", system->getParticleCount(), quads,
                         system->getTotalParticles());
            std::abort();
        }
    }
    engine::AutoreleasePool::shared()->drain();
    return 0;
}
