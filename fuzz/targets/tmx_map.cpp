// Reads arbitrary bytes as a tile map and finds the tileset and image
// rectangle of every tile it holds, as the tile layers do when they draw.
#include "engine/Log.h"
#include "engine/TMXMapInfo.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::TMXMapInfo* map = new engine::TMXMapInfo();
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (map->initWithXML(xml, "/nonexistent/fuzz.tmx")) {
        for (const engine::TMXMapInfo::Tileset& tileset : map->getTilesets()) {
            tileset.tileCount();
        }
        for (const engine::TMXMapInfo::Layer& layer : map->getLayers()) {
            for (uint32_t gid : layer.tiles) {
                if (const engine::TMXMapInfo::Tileset* tileset = map->tilesetForGid(gid)) {
                    tileset->rectForGid(gid);
                }
            }
        }
    }
    map->release();
    return 0;
}
