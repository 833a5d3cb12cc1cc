/*
 * Feeds small TMX documents to TMXMapInfo and compares the parsed sizes, tilesets, layers and tile
 * ids with values worked out by hand. The helpers build the input from the inside out: ids become
 * little-endian bytes, then optionally a zlib stream, then base64 text, which is placed in a map
 * wrapper. Most tests hand the XML straight to initWithXML through the fixture, while the others
 * go through create and the resource root. The log switch, the resource root and the autorelease
 * pool are process-wide, so the fixture resets them after each test.
 */
#include "engine/TMXMapInfo.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>

namespace {

using engine::TMXMapInfo;

// Packs three bytes at a time into 24 bits and emits four digits of six bits each. The bytes 1, 0,
// 0, 0 give AQAAAA==: one full group, then a group with one byte and two padding signs.
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned chunk = unsigned(bytes[i]) << 16;
        // Bytes past the end stay zero in the chunk, so a short last group still has defined low
        // bits for the digits that are written.
        if (i + 1 < bytes.size()) chunk |= unsigned(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += digits[(chunk >> 18) & 63];
        out += digits[(chunk >> 12) & 63];
        // The third digit needs a second byte and the fourth needs a third; a position without its
        // byte becomes padding, which keeps the output length a multiple of four.
        out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return out;
}

// Layer data stores each id as four bytes, lowest first, whatever the host byte order. Shifting
// rather than copying memory keeps that true: 0x40000003 gives 03 00 00 40.
std::vector<unsigned char> littleEndian(const std::vector<uint32_t>& gids) {
    std::vector<unsigned char> bytes;
    for (uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(gid >> shift));
    }
    return bytes;
}

std::vector<unsigned char> zlibPacked(const std::vector<unsigned char>& bytes) {
    // compressBound gives the worst-case size, and compress then overwrites size with the length
    // really used. Without the resize below, the stream would carry trailing zero bytes into the
    // base64 text.
    uLongf size = compressBound(bytes.size());
    std::vector<unsigned char> packed(size);
    compress(packed.data(), &size, bytes.data(), bytes.size());
    packed.resize(size);
    return packed;
}

// Wraps the inner XML in a map of 3 by 2 tiles, each 32 by 16 pixels, so a valid layer must supply
// exactly six ids. The orientation can be changed to build a map that has to be refused.
std::string map(const std::string& inner, const std::string& orientation = "orthogonal") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"3\" height=\"2\" tilewidth=\"32\" tileheight=\"16\">\n" + inner + "\n</map>\n";
}

// One stride is 32+2 pixels across and 16+2 down, after a margin of 1. The 100 by 37 image
// therefore holds two columns and two rows, ids 1 to 4. The nested properties and tile elements
// carry no tileset fields and must not disturb parsing.
const char* kTileset =
    "<tileset firstgid=\"1\" name=\"hills\" tilewidth=\"32\" tileheight=\"16\" spacing=\"2\" margin=\"1\">"
    "<properties><property name=\"x\" value=\"y\"/></properties>"
    "<image source=\"tiles/hills.png\" width=\"100\" height=\"37\"/>"
    "<tile id=\"0\"><properties><property name=\"a\" value=\"b\"/></properties></tile></tileset>";

class TMXMapInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::FileUtils::shared()->setResourceRoot(folder.path());
    }
    void TearDown() override {
        // Drained while the temporary folder still exists, since the folder is a member and is
        // destroyed only after TearDown.
        engine::AutoreleasePool::shared()->drain();
        engine::FileUtils::shared()->setResourceRoot("");
        engine::setLogToStderr(true);
    }

    // Autoreleased before parsing, so an object whose parse fails is freed by the drain in
    // TearDown just like a good one. The path passed along need not exist as a file; it is the
    // base against which image sources are resolved.
    TMXMapInfo* parse(const std::string& xml) {
        TMXMapInfo* info = new TMXMapInfo();
        info->autorelease();
        return info->initWithXML(xml, folder.path("maps/sky.tmx")) ? info : nullptr;
    }

    testing_support::TempFolder folder;
};

TEST_F(TMXMapInfoTest, ReadsMapTilesetAndCSVLayer) {
    // The third row entry ends with a comma before the line break, and 2147483652 is 0x80000004,
    // an id with its top bit set. The object group after the layer must not be counted as a layer.
    folder.write("maps/sky.tmx", map(std::string(kTileset) +
                                     "<layer name=\"back\" width=\"3\" height=\"2\" opacity=\"0.5\" visible=\"0\">"
                                     "<properties><property name=\"p\" value=\"1\"/></properties>"
                                     "<data encoding=\"csv\">\n1,2,3,\n0,2147483652,6\n</data></layer>"
                                     "<objectgroup name=\"o\"><object id=\"1\" x=\"0\" y=\"0\"/></objectgroup>"));
    TMXMapInfo* info = TMXMapInfo::create("maps/sky.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMapSize(), engine::Size(3, 2));
    EXPECT_EQ(info->getTileSize(), engine::Size(32, 16));
    ASSERT_EQ(info->getTilesets().size(), 1u);
    const TMXMapInfo::Tileset& tileset = info->getTilesets()[0];
    EXPECT_EQ(tileset.name, "hills");
    EXPECT_EQ(tileset.imageSource, folder.path("maps/tiles/hills.png"));
    EXPECT_EQ(tileset.columns(), 2);
    EXPECT_EQ(tileset.tileCount(), 4);
    // Id 3 is the third tile, index 2, so it wraps to column 0 of row 1: x is the margin 1, and y
    // is 1 + 18 = 19.
    engine::Rect third = tileset.rectForGid(3);
    EXPECT_EQ(third.origin.x, 1);
    EXPECT_EQ(third.origin.y, 19);
    EXPECT_EQ(third.size.width, 32);
    // The top bit is a flip flag, not part of the index. Id 2 is index 1, so x is 1 + 34 = 35 and
    // y stays at the margin.
    engine::Rect second = tileset.rectForGid(2 | 0x80000000u);
    EXPECT_EQ(second.origin.x, 35);
    EXPECT_EQ(second.origin.y, 1);

    ASSERT_EQ(info->getLayers().size(), 1u);
    const TMXMapInfo::Layer& layer = info->getLayers()[0];
    EXPECT_EQ(layer.name, "back");
    EXPECT_FALSE(layer.visible);
    // Half of 255 is 127.5, which must round up rather than be cut to 127.
    EXPECT_EQ(layer.opacity, 128);
    // The stored ids keep their flag bits; only lookups such as tilesetForGid leave them out. Id 0
    // means an empty cell and belongs to no tileset.
    EXPECT_EQ(layer.tiles, (std::vector<uint32_t>{1, 2, 3, 0, 0x80000004u, 6}));
    EXPECT_EQ(info->tilesetForGid(0x80000004u), &tileset);
    EXPECT_EQ(info->tilesetForGid(0), nullptr);
}

// Six ids make 24 bytes, so the plain text is 32 digits with no padding. It is surrounded by line
// breaks and spaces that the reader must skip, and both layers must give back the same ids, flag
// bit included.
TEST_F(TMXMapInfoTest, ReadsBase64LayersPlainAndZlib) {
    std::vector<uint32_t> gids = {7, 0, 1, 2, 0x40000003u, 9};
    std::string plain = base64(littleEndian(gids));
    std::string packed = base64(zlibPacked(littleEndian(gids)));
    TMXMapInfo* info = parse(map(std::string(kTileset) +
                                 "<layer name=\"a\" width=\"3\" height=\"2\"><data encoding=\"base64\">\n   " + plain +
                                 "\n</data></layer><layer name=\"b\" width=\"3\" height=\"2\">"
                                 "<data encoding=\"base64\" compression=\"zlib\">" +
                                 packed + "</data></layer>"));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers().size(), 2u);
    EXPECT_EQ(info->getLayers()[0].tiles, gids);
    EXPECT_EQ(info->getLayers()[1].tiles, gids);
}

TEST_F(TMXMapInfoTest, TilesetImageSizeComesFromThePNGWhenNotGiven) {
    engine::Image image;
    ASSERT_TRUE(image.initWithRGBA(64, 32, std::vector<unsigned char>(64 * 32 * 4, 255)));
    // The image goes next to the map path used by parse, because the source t.png is resolved
    // against the folder of the map. At 64 by 32 pixels it holds two by two tiles, giving the
    // count of 4 below.
    ASSERT_TRUE(image.saveToFile(folder.write("maps/t.png", "")));
    TMXMapInfo* info = parse(map("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"16\">"
                                 "<image source=\"t.png\"/></tileset>"
                                 "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3,4,0,0</data>"
                                 "</layer>"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTilesets()[0].imageWidth, 64);
    EXPECT_EQ(info->getTilesets()[0].imageHeight, 32);
    EXPECT_EQ(info->getTilesets()[0].tileCount(), 4);
}

TEST_F(TMXMapInfoTest, RefusesUnsupportedOrBrokenMaps) {
    // Five ids unpack to 20 bytes where a 3 by 2 layer needs 24, so this stream is intact but has
    // the wrong length.
    std::vector<uint32_t> five = {1, 2, 3, 4, 5};
    std::string wrongCount = base64(zlibPacked(littleEndian(five)));
    std::string tileset = kTileset;
    // Each entry differs from a good map in one respect. Among them, 99999999999 does not fit in
    // 32 bits, a layer of 100000 by 100000 would need ten billion cells, and a tile width of 0
    // leaves no stride to divide the image by.
    const std::string cases[] = {
        map(tileset, "isometric"),
        map(tileset + "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3</data></layer>"),
        map(tileset + "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,x,4,5,6</data></layer>"),
        map(tileset + "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3,4,5,99999999999</data>"
                      "</layer>"),
        map(tileset + "<layer name=\"l\" width=\"3\" height=\"2\"><data><tile gid=\"1\"/></data></layer>"),
        map(tileset + "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"base64\" "
                      "compression=\"zlib\">" + wrongCount + "</data></layer>"),
        map(tileset + "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"base64\" "
                      "compression=\"zlib\">bm90IHpsaWI=</data></layer>"),
        map(tileset + "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"base64\">!!!!</data></layer>"),
        map(tileset + "<layer name=\"l\" width=\"100000\" height=\"100000\"><data encoding=\"csv\">1</data></layer>"),
        map("<tileset firstgid=\"1\" source=\"external.tsx\"/>"),
        map("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"0\" tileheight=\"16\"/>"),
        map("<tileset firstgid=\"1\" name=\"t\"><image source=\"none.png\"/></tileset>"),
        "<notamap/>",
        "<map",
    };
    for (const std::string& xml : cases) EXPECT_EQ(parse(xml), nullptr) << xml;
}

TEST_F(TMXMapInfoTest, EveryTruncatedMapIsRefused) {
    std::vector<uint32_t> gids = {1, 2, 3, 4, 1, 2};
    std::string full = map(std::string(kTileset) + "<layer name=\"b\" width=\"3\" height=\"2\">"
                                                   "<data encoding=\"base64\" compression=\"zlib\">" +
                           base64(zlibPacked(littleEndian(gids))) + "</data></layer>");
    // Stops right after the closing map tag, because a text that lacks only the final line break
    // is still a complete map and would parse.
    size_t end = full.rfind("</map>") + std::string("</map>").size();
    for (size_t length = 0; length < end; ++length) EXPECT_EQ(parse(full.substr(0, length)), nullptr) << length;
    // Parsing the whole text shows that the refusals above come from the cut and not from some
    // other flaw in the map.
    EXPECT_NE(parse(full), nullptr);
}

TEST_F(TMXMapInfoTest, MissingMapGivesNullAndALogLine) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string&, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(TMXMapInfo::create("ss-sky.tmx"), nullptr);
    // The sink holds a reference to the local lines, so it must be taken out before the test
    // returns.
    engine::setLogSink(nullptr);
    bool named = false;
    for (const std::string& line : lines) named = named || line.find("ss-sky.tmx") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
