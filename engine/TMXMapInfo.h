#pragma once

#include "engine/Ref.h"
#include "engine/SAXDelegate.h"
#include "engine/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What an orthogonal .tmx tile map file holds: map and tile size, tilesets
// drawn from images, and tile layers stored as CSV or base64 (plain, zlib or
// gzip). Tileset images are resolved relative to the .tmx.
class TMXMapInfo : public Ref, private SAXDelegate {
public:
    // Tile ids carry flip flags in their top bits.
    static const uint32_t kFlipFlags = 0xE0000000u;
    // Largest layer accepted (tiles), so a hostile file cannot ask for much memory.
    static const long long kMaxLayerTiles = 1LL << 22;

    struct Tileset {
        std::string name;
        uint32_t firstGid = 1;
        int tileWidth = 0;
        int tileHeight = 0;
        int spacing = 0;
        int margin = 0;
        std::string imageSource;  // resolved path
        int imageWidth = 0;
        int imageHeight = 0;

        int columns() const;
        // Tiles in the image.
        int tileCount() const;
        // The pixel rectangle of a tile id in the image (y down).
        Rect rectForGid(uint32_t gid) const;
    };

    struct Layer {
        std::string name;
        int width = 0;
        int height = 0;
        bool visible = true;
        unsigned char opacity = 255;
        Point offset;
        // Row by row from the top; 0 = no tile.
        std::vector<uint32_t> tiles;
    };

    // Autoreleased map info, or null with a log line when the file is missing,
    // unreadable or not a supported map.
    static TMXMapInfo* create(const std::string& tmxFile);

    bool initWithTMXFile(const std::string& tmxFile);
    // Parses map XML; `tmxPath` is the file the tileset images are relative to.
    bool initWithXML(const std::string& xml, const std::string& tmxPath);

    const std::string& getFileName() const { return tmxPath_; }
    // In tiles.
    Size getMapSize() const { return Size(static_cast<float>(mapWidth_), static_cast<float>(mapHeight_)); }
    // In pixels.
    Size getTileSize() const { return Size(static_cast<float>(tileWidth_), static_cast<float>(tileHeight_)); }
    const std::vector<Tileset>& getTilesets() const { return tilesets_; }
    const std::vector<Layer>& getLayers() const { return layers_; }
    // Mutable, so a tile layer can take over or release the tile data.
    std::vector<Layer>& layers() { return layers_; }

    // The tileset a tile id belongs to (the one with the largest first id not
    // above it), or null.
    const Tileset* tilesetForGid(uint32_t gid) const;

private:
    void startElement(const std::string& name, const Attributes& attributes) override;
    void endElement(const std::string& name) override;
    void textHandler(const std::string& text) override;

    void startMap(const Attributes& attributes);
    void startTileset(const Attributes& attributes);
    void startImage(const Attributes& attributes);
    void startLayer(const Attributes& attributes);
    void startData(const Attributes& attributes);
    void endData();
    bool decodeCSV(std::vector<uint32_t>& tiles) const;
    bool decodeBase64(std::vector<uint32_t>& tiles, size_t expected) const;
    void fail(const std::string& why);

    std::string tmxPath_;
    int mapWidth_ = 0;
    int mapHeight_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    bool sawMap_ = false;
    std::vector<Tileset> tilesets_;
    std::vector<Layer> layers_;

    // Parse state.
    bool inTileset_ = false;
    bool inLayer_ = false;
    bool inData_ = false;
    int skipDepth_ = 0;
    std::string encoding_;
    std::string compression_;
    std::string data_;
    bool failed_ = false;
};

}  // namespace engine
