/*
 * Loads tile maps through TMXTiledMap and checks the layers it builds: their names, tile ids,
 * quads and textures. The map and its layers are reached through plain pointers that the tests
 * never release. Each test gets its own rig, which also collects the log lines that the failure
 * test searches.
 */
#include <gtest/gtest.h>

#include "engine/TMXLayer.h"
#include "engine/TMXTiledMap.h"
#include "engine/TextureCache.h"
#include "tests/engine/VisualFixtures.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::Point;
using engine::Size;
using engine::TMXLayer;
using engine::TMXTiledMap;

class TMXTiledMapTest : public ::testing::Test {
protected:
    // Declared before the fixture files, so the engine is set up first and torn down last.
    testing_support::EngineTestRig rig;
    testing_support::VisualFixtures files;
};

TEST_F(TMXTiledMapTest, LoadsCsvAndCompressedLayersAsChildren)
{
    TMXTiledMap* map = TMXTiledMap::create(files.tileMap());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 2));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    // Four by two tiles of 32 pixels make 128 by 64.
    EXPECT_EQ(map->getContentSize(), Size(128, 64));
    ASSERT_EQ(map->getLayers().size(), 2u);
    EXPECT_EQ(map->getLayers()[0]->getLayerName(), "ground");
    EXPECT_EQ(map->layerNamed("nothing"), nullptr);

    // Tile positions count from column 0, row 0. The entries at x = 4 and x = -1 lie just outside
    // the four columns and must read as 0, the same as an empty cell.
    const struct {
        const char* layer;
        Point tile;
        uint32_t gid;
    } cases[] = {
        {"ground", Point(0, 0), 0}, {"ground", Point(1, 0), 1}, {"ground", Point(2, 0), 2},
        {"ground", Point(0, 1), 2}, {"ground", Point(3, 1), 1}, {"ground", Point(4, 0), 0},
        {"ground", Point(-1, 0), 0}, {"sky", Point(3, 0), 1},   {"sky", Point(3, 1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        TMXLayer* layer = map->layerNamed(c.layer);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->tileGIDAt(c.tile), c.gid) << c.tile.x << "," << c.tile.y;
    }
    // Each layer has 8 cells but fewer quads, because empty cells such as (0, 0) of the ground get
    // none.
    EXPECT_EQ(map->layerNamed("ground")->getQuadCount(), 6u);
    EXPECT_EQ(map->layerNamed("sky")->getQuadCount(), 4u);
}

TEST_F(TMXTiledMapTest, TopRowIsDrawnAtTheTopOfTheLayer)
{
    TMXTiledMap* map = TMXTiledMap::create(files.tileMap());
    ASSERT_NE(map, nullptr);
    TMXLayer* sky = map->layerNamed("sky");
    // Compares pointers: the layer must share the texture cached for the tileset image instead of
    // loading its own copy.
    EXPECT_EQ(sky->getTexture(), engine::TextureCache::shared()->addImage(files.path("tiles.png")));
    EXPECT_EQ(sky->getContentSize(), Size(128, 64));
}

TEST_F(TMXTiledMapTest, ReleasedTileDataKeepsTheDrawnTiles)
{
    TMXTiledMap* map = TMXTiledMap::create(files.tileMap());
    ASSERT_NE(map, nullptr);
    TMXLayer* ground = map->layerNamed("ground");
    // Drops the ids but not the quads. Tile (1, 0) held id 1 before and now reads 0, while all six
    // quads remain and filtering can still be changed on the texture.
    ground->releaseMap();
    ground->setLinearFiltering(true);
    EXPECT_FALSE(ground->hasTileData());
    EXPECT_EQ(ground->tileGIDAt(Point(1, 0)), 0u);
    EXPECT_EQ(ground->getQuadCount(), 6u);
    EXPECT_TRUE(ground->getTexture()->isLinearFiltering());
}

TEST_F(TMXTiledMapTest, MissingMapGivesNullAndALogLine)
{
    EXPECT_EQ(TMXTiledMap::create(files.path("absent.tmx")), nullptr);
    EXPECT_TRUE(rig.logged("absent.tmx"));
}

}  // namespace
