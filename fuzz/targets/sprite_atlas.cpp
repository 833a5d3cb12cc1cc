// Reads arbitrary bytes as a sprite atlas (its sheet a small picture), makes
// a sprite of every frame it gave and fails when a sprite's corners or
// texture coordinates are not finite.
#include "engine/AutoreleasePool.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Value.h"
#include "fuzz/support/ScratchFolder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kSheet = "atlas.png";

// The folder is made on first use and never destroyed. The start-up function and every run share
// it, so the sheet saved once stays beside each atlas written later.
ScratchFolder& folder() {
    static ScratchFolder* made = new ScratchFolder();
    return *made;
}

void requireFiniteQuad(const engine::TexturedQuad& quad, const std::string& frame) {
    for (const engine::TexturedVertex* corner : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
        if (!std::isfinite(corner->x) || !std::isfinite(corner->y) || !std::isfinite(corner->u) ||
            !std::isfinite(corner->v)) {
            std::fprintf(stderr, "frame %s: a corner that is not finite: %g %g / %g %g\n", frame.c_str(), corner->x,
                         corner->y, corner->u, corner->v);
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    engine::Image sheet;
    // Four bytes for each of the 16 x 16 pixels, 1024 in all, which is the size the RGBA picture
    // needs.
    sheet.initWithRGBA(16, 16, std::vector<unsigned char>(16 * 16 * 4, 0x80));
    sheet.saveToFile(folder().path() + kSheet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    const std::string atlas = folder().write("atlas.plist", data, size);
    engine::Value root;
    // The bytes are read twice: here for the frame names in root, then by the cache from the file.
    // The cache is asked only when the reader accepted them.
    if (engine::PlistReader::readData(std::vector<unsigned char>(data, data + size), root) &&
        cache->addSpriteFramesWithFile(atlas)) {
        for (const auto& entry : root["frames"].asDict()) {
            // A name listed in the document may have given no frame; it is skipped.
            if (engine::SpriteFrame* frame = cache->spriteFrameByName(entry.first)) {
                requireFiniteQuad(engine::Sprite::createWithSpriteFrame(frame)->getQuad(), entry.first);
            }
        }
    }
    // The cache outlives the run and the next input reuses the same file name, so its frames are
    // taken out even when loading failed.
    cache->removeSpriteFramesFromFile(atlas);
    engine::AutoreleasePool::shared()->drain();
    return 0;
}
