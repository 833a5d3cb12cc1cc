/*
 * Loads the listed tile maps and checks their size, tilesets and cells, then the pattern of empty
 * cells in the first layer. That second check depends on the map's name, which decides between the
 * sky rule and the scenery rule.
 */
#include "engine/TMXMapInfo.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/ContentNames.h"

namespace {

using engine::TMXMapInfo;

class TileMapContentTest : public ContentFixture {};

bool isSkyMap(const std::string& name) {
    return name.find("sky") != std::string::npos;
}

void expectTilesFromTheirTileset(const TMXMapInfo& map, const TMXMapInfo::Layer& layer) {
    for (uint32_t gid : layer.tiles) {
        // Gid 0 marks an empty cell and belongs to no tileset.
        if (gid == 0) {
            continue;
        }
        const TMXMapInfo::Tileset* tileset = map.tilesetForGid(gid);
        ASSERT_NE(tileset, nullptr) << "gid " << gid;
        // With firstGid 1 and 48 tiles, gids 1 to 48 pass as 0 to 47 and gid 49 fails. The
        // subtraction is unsigned, so a gid below firstGid would wrap to a large number and fail
        // too.
        EXPECT_LT(gid - tileset->firstGid, static_cast<uint32_t>(tileset->tileCount())) << "gid " << gid;
    }
}

TEST_P(TileMapContentTest, MapsScrollBehindTheScreenWithTheirTilesets) {
    for (const std::string& name : ContentNames::tileMaps()) {
        SCOPED_TRACE(name);
        TMXMapInfo* map = TMXMapInfo::create(name);
        ASSERT_NE(map, nullptr);
        const engine::Size tiles = map->getMapSize();
        const engine::Size tile = map->getTileSize();
        // The map must be at least 960 wide, twice the 480 of a phone-size backdrop; 30 tiles of
        // 32 just pass.
        EXPECT_GE(tiles.width * tile.width, 960.0f);
        EXPECT_GE(tiles.height * tile.height, 320.0f);
        ASSERT_FALSE(map->getTilesets().empty());
        for (const TMXMapInfo::Tileset& tileset : map->getTilesets()) {
            int width = 0, height = 0;
            ASSERT_TRUE(decodePNG(tileset.imageSource, width, height)) << tileset.imageSource;
            EXPECT_EQ(width, tileset.imageWidth);
            EXPECT_EQ(height, tileset.imageHeight);
        }
        ASSERT_FALSE(map->getLayers().empty());
        for (const TMXMapInfo::Layer& layer : map->getLayers()) {
            // One gid per cell is required, because a shorter list would leave cells undefined.
            ASSERT_EQ(layer.tiles.size(), static_cast<size_t>(tiles.width * tiles.height)) << layer.name;
            expectTilesFromTheirTileset(*map, layer);
        }
    }
}

TEST_P(TileMapContentTest, SkyFillsItsMapAndSceneryLeavesTheTopClear) {
    for (const std::string& name : ContentNames::tileMaps()) {
        SCOPED_TRACE(name);
        TMXMapInfo* map = TMXMapInfo::create(name);
        ASSERT_NE(map, nullptr);
        const TMXMapInfo::Layer& first = map->getLayers().front();
        const size_t width = static_cast<size_t>(map->getMapSize().width);
        // Cells are stored row by row from the top, so in a map of 40 by 10 the top row is cells 0
        // to 39 and the bottom row 360 to 399.
        const auto topRow = std::vector<uint32_t>(first.tiles.begin(), first.tiles.begin() + width);
        const auto bottomRow = std::vector<uint32_t>(first.tiles.end() - width, first.tiles.end());
        const auto empty = [](uint32_t gid) { return gid == 0; };
        // A sky map may have no empty cell at all, whereas scenery needs an empty top row and a
        // bottom row without gaps.
        if (isSkyMap(name)) {
            EXPECT_TRUE(std::none_of(first.tiles.begin(), first.tiles.end(), empty));
        } else {
            EXPECT_TRUE(std::all_of(topRow.begin(), topRow.end(), empty));
            EXPECT_TRUE(std::none_of(bottomRow.begin(), bottomRow.end(), empty));
        }
    }
}

CONTENT_TEST_AT_BOTH_SCALES(TileMapContentTest);

}  // namespace
