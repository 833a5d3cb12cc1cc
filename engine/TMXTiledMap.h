#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TMXLayer.h"

namespace engine {

// An orthogonal tile map: one TMXLayer child per tile layer of the file, in
// file order (z = index, tag = index).
class TMXTiledMap : public Node {
public:
    // Null (with a log line) when the map cannot be read.
    static TMXTiledMap* create(const std::string& tmxFile);
    bool initWithTMXFile(const std::string& tmxFile);

    // In tiles.
    const Size& getMapSize() const { return mapSize_; }
    // In pixels.
    const Size& getTileSize() const { return tileSize_; }
    TMXLayer* layerNamed(const std::string& name) const;
    std::vector<TMXLayer*> getLayers() const;

protected:
    TMXTiledMap() = default;

private:
    Size mapSize_;
    Size tileSize_;
};

}  // namespace engine
