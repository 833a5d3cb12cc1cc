#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/TMXMapInfo.h"
#include "engine/Texture2D.h"
#include "engine/TexturedVertex.h"

namespace engine {

// One tile layer of a tile map: its tiles as quads over the tileset images,
// with the top row at the top of the layer. The tile ids can be released
// once loaded; the drawn tiles stay.
class TMXLayer : public Node {
public:
    // Takes over the tile ids of `layer`.
    static TMXLayer* create(TMXMapInfo& map, TMXMapInfo::Layer& layer);
    ~TMXLayer() override;
    bool initWithLayer(TMXMapInfo& map, TMXMapInfo::Layer& layer);

    const std::string& getLayerName() const { return name_; }
    // In tiles.
    const Size& getLayerSize() const { return layerSize_; }
    const Size& getMapTileSize() const { return tileSize_; }
    // The tile id at a tile coordinate (column, row from the top) with its
    // flip flags cleared; 0 when empty, outside, or after releaseMap().
    uint32_t tileGIDAt(const Point& tileCoordinate) const;
    // Frees the tile ids; what is drawn does not change.
    void releaseMap();
    bool hasTileData() const { return !tiles_.empty(); }

    // The texture of the first tileset the layer uses (null for an empty layer).
    Texture2D* getTexture() const;
    // Linear (smooth) or nearest filtering for every texture of the layer.
    void setLinearFiltering(bool linear);
    size_t getQuadCount() const;

    void draw(Renderer& renderer) override;

private:
    struct Batch {
        RefPtr<Texture2D> texture;
        std::vector<TexturedQuad> quads;
    };

    TMXLayer() = default;
    Batch* batchFor(Texture2D* texture);
    void addTile(const TMXMapInfo& map, uint32_t gidWithFlags, int column, int row);

    std::string name_;
    Size layerSize_;
    Size tileSize_;
    std::vector<uint32_t> tiles_;
    std::vector<Batch> batches_;
};

}  // namespace engine
