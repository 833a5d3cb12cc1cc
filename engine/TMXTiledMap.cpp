/*
 * Turns a parsed tile map file into a node tree. The TMXMapInfo is held only while loading: sizes
 * are copied out, each layer is handed to TMXLayer::create, and the resulting nodes become
 * children. Later lookups walk those children and pick out the TMXLayer ones, so nodes of other
 * types added to the map are skipped.
 */
#include "engine/TMXTiledMap.h"

#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/TMXMapInfo.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile)
{
    TMXTiledMap* map = new TMXTiledMap();
    return autoreleased(map, map->initWithTMXFile(tmxFile));
}

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile)
{
    if (!Node::init()) {
        return false;
    }
    RefPtr<TMXMapInfo> info = TMXMapInfo::create(tmxFile);
    if (!info) {
        engine::log("TMXTiledMap: map %s cannot be loaded", tmxFile.c_str());
        return false;
    }
    mapSize_ = info->getMapSize();
    tileSize_ = info->getTileSize();
    setContentSize(Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height));
    int index = 0;
    for (TMXMapInfo::Layer& layer : info->layers()) {
        TMXLayer* node = TMXLayer::create(*info, layer);
        if (node) {
            addChild(node, index, index);
        }
        // Advances even when a layer fails, so z and tag keep the file position: if the second of
        // three fails, the tags are 0 and 2.
        ++index;
    }
    return true;
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const
{
    for (Node* child : getChildren()) {
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == name) {
            return layer;
        }
    }
    return nullptr;
}

std::vector<TMXLayer*> TMXTiledMap::getLayers() const
{
    std::vector<TMXLayer*> layers;
    for (Node* child : getChildren()) {
        if (auto* layer = dynamic_cast<TMXLayer*>(child)) {
            layers.push_back(layer);
        }
    }
    return layers;
}

}  // namespace engine
