/*
 * Turns the tile ids of one map layer into quads grouped by tileset texture, and draws each group
 * with one call. The quads are built once, during init; afterwards the ids serve only lookups by
 * coordinate, so they can be released without changing the picture. Groups are drawn in the order
 * in which their textures first appeared, not cell by cell. A change of the node's colour or
 * opacity reaches the quads at the next draw.
 */
#include "engine/TMXLayer.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Tested on the raw id, because addTile masks the flags off before it looks up the tileset.
const uint32_t kFlippedHorizontally = 0x80000000u;
const uint32_t kFlippedVertically = 0x40000000u;

}  // namespace

TMXLayer* TMXLayer::create(TMXMapInfo& map, TMXMapInfo::Layer& layer)
{
    TMXLayer* node = new TMXLayer();
    return autoreleased(node, node->initWithLayer(map, layer));
}

TMXLayer::~TMXLayer() = default;

bool TMXLayer::initWithLayer(TMXMapInfo& map, TMXMapInfo::Layer& layer)
{
    if (!Node::init()) {
        return false;
    }
    name_ = layer.name;
    layerSize_ = Size(static_cast<float>(layer.width), static_cast<float>(layer.height));
    tileSize_ = map.getTileSize();
    tiles_ = std::move(layer.tiles);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. A second layer
    // built from the same data would have no tiles.
    layer.tiles.clear();
    setVisible(layer.visible);
    setOpacity(layer.opacity);
    // The file's offset counts downwards while node coordinates go up, hence the changed sign.
    setPosition(Point(layer.offset.x, -layer.offset.y));
    setContentSize(Size(layerSize_.width * tileSize_.width, layerSize_.height * tileSize_.height));
    // Sizes, colour and opacity must be set by now, since addTile bakes them into the quads.
    for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
            // Ids are stored row by row from the top: with 10 columns, column 3 of row 2 is index
            // 23. Id 0 is an empty cell, and the bounds test covers a layer that came without
            // tiles.
            size_t index = static_cast<size_t>(row) * layer.width + column;
            if (index < tiles_.size() && tiles_[index] != 0) {
                addTile(map, tiles_[index], column, row);
            }
        }
    }
    return true;
}

TMXLayer::Batch* TMXLayer::batchFor(Texture2D* texture)
{
    for (Batch& batch : batches_) {
        if (batch.texture.get() == texture) {
            return &batch;
        }
    }
    // The returned pointer holds only until another batch is added, as growth may move the
    // vector's elements; addTile uses it at once.
    batches_.push_back(Batch{texture, {}});
    return &batches_.back();
}

void TMXLayer::addTile(const TMXMapInfo& map, uint32_t gidWithFlags, int column, int row)
{
    uint32_t gid = gidWithFlags & ~TMXMapInfo::kFlipFlags;
    const TMXMapInfo::Tileset* tileset = map.tilesetForGid(gid);
    if (!tileset) {
        return;
    }
    Texture2D* texture = TextureCache::shared()->addImage(tileset->imageSource);
    // The size test also protects the divisions below from a zero divisor.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        return;
    }
    Rect source = tileset->rectForGid(gid);
    float width = static_cast<float>(texture->getPixelsWide());
    float height = static_cast<float>(texture->getPixelsHigh());
    // Texture coordinates are fractions of the sheet: a 32 pixel tile at x 32 on a 128 pixel wide
    // sheet spans 0.25 to 0.5. v0 is the tile's upper edge.
    float u0 = source.getMinX() / width, u1 = source.getMaxX() / width;
    float v0 = source.getMinY() / height, v1 = source.getMaxY() / height;
    // Flipping swaps the texture edges only; the quad's corners stay where they are.
    if (gidWithFlags & kFlippedHorizontally) {
        std::swap(u0, u1);
    }
    if (gidWithFlags & kFlippedVertically) {
        std::swap(v0, v1);
    }
    float left = static_cast<float>(column) * tileSize_.width;
    // Row 0 is at the top while y grows upwards: with 10 rows of height 32, row 0 starts at 288
    // and row 9 at 0.
    float bottom = (layerSize_.height - 1 - static_cast<float>(row)) * tileSize_.height;
    // Tiles taller than the map's grid reach upwards from their cell.
    float right = left + source.size.width;
    float top = bottom + source.size.height;
    Color4B color(getColor(), getOpacity());
    TexturedQuad quad;
    quad.bottomLeft = TexturedVertex{left, bottom, color, u0, v1};
    quad.bottomRight = TexturedVertex{right, bottom, color, u1, v1};
    quad.topLeft = TexturedVertex{left, top, color, u0, v0};
    quad.topRight = TexturedVertex{right, top, color, u1, v0};
    batchFor(texture)->quads.push_back(quad);
}

uint32_t TMXLayer::tileGIDAt(const Point& tileCoordinate) const
{
    int column = static_cast<int>(tileCoordinate.x);
    int row = static_cast<int>(tileCoordinate.y);
    if (column < 0 || row < 0 || column >= static_cast<int>(layerSize_.width) ||
        row >= static_cast<int>(layerSize_.height)) {
        return 0;
    }
    size_t index = static_cast<size_t>(row) * static_cast<size_t>(layerSize_.width) + column;
    return index < tiles_.size() ? tiles_[index] & ~TMXMapInfo::kFlipFlags : 0;
}

void TMXLayer::releaseMap()
{
    // Swapping with a temporary gives the memory back; clear() alone would keep the capacity.
    std::vector<uint32_t>().swap(tiles_);
}

Texture2D* TMXLayer::getTexture() const
{
    return batches_.empty() ? nullptr : batches_.front().texture.get();
}

void TMXLayer::setLinearFiltering(bool linear)
{
    for (Batch& batch : batches_) {
        // The filter belongs to the texture, so anything else drawn from the same texture object
        // is affected too.
        batch.texture->setLinearFiltering(linear);
    }
}

size_t TMXLayer::getQuadCount() const
{
    size_t count = 0;
    for (const Batch& batch : batches_) {
        count += batch.quads.size();
    }
    return count;
}

void TMXLayer::draw(Renderer& renderer)
{
    if (getOpacity() == 0) {
        return;
    }
    Color4B color(getColor(), getOpacity());
    for (Batch& batch : batches_) {
        // The quads of a batch are always coloured together, so the first one speaks for all and
        // an unchanged colour costs a single comparison.
        if (!batch.quads.empty() && batch.quads.front().bottomLeft.color != color) {
            for (TexturedQuad& q : batch.quads) {
                q.bottomLeft.color = q.bottomRight.color = q.topLeft.color = q.topRight.color = color;
            }
        }
        renderer.drawQuads(batch.texture.get(), batch.quads.data(), batch.quads.size(), BlendFunc::alphaBlended());
    }
}

}  // namespace engine
