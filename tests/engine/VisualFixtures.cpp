/*
 * Builds small images, atlases, a bitmap font and a tile map in a temp folder, so visual tests
 * load real files with known pixels and metrics. The constructor empties the shared engine caches
 * and then runs the writers, which fill raw RGBA buffers, encode them as PNG and store the
 * matching text files. Pixel rectangles and the numbers in the text constants describe the same
 * layout, so they have to change together.
 */
#include "tests/engine/VisualFixtures.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/BitmapFontConfiguration.h"
#include "engine/Image.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace testing_support {

namespace {

// Paints an opaque rectangle; x1 and y1 are exclusive and width is the row length in pixels. There
// is no bounds check, so the rectangle must lie inside the buffer. With width 64, pixel (32,1)
// starts at byte (64 + 32) * 4 = 384.
void fill(std::vector<unsigned char>& pixels, int width, int x0, int x1, int y0, int y1, unsigned char r,
          unsigned char g, unsigned char b)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    }
}

void savePNG(const std::string& path, int width, int height, std::vector<unsigned char> pixels)
{
    engine::Image image;
    image.initWithRGBA(width, height, std::move(pixels));
    image.saveToFile(path, engine::Image::FileFormat::PNG);
}

// The green frame is 32x32 cut from a 40x44 source, which leaves 8 columns and 12 rows trimmed,
// and its offset is not zero. The red frame has no trim to compare with.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>red.png</key><dict>
    <key>frame</key><string>{{0,0},{32,32}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{32,32}</string>
  </dict>
  <key>green.png</key><dict>
    <key>frame</key><string>{{32,0},{32,32}}</string>
    <key>offset</key><string>{2,-3}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{40,44}</string>
  </dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string>
  <key>size</key><string>{64,32}</string>
</dict>
</dict></plist>
)";

// Names the same sheet.png as the first atlas, so two atlases share one texture; its frame lies
// inside the red half.
const char* const kOtherAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>other.png</key><dict>
    <key>frame</key><string>{{0,0},{16,16}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{16,16}</string>
  </dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string>
</dict>
</dict></plist>
)";

// The glyph boxes match the rectangles painted in writeFont, and the advances match the constants
// in the header. The space has no pixels but still advances by 6. "A" followed by character 189
// advances 12 - 1 + 14 = 25.
const char* const kFont =
    "info face=\"Fixture\" size=18 bold=0 italic=0\n"
    "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=10 height=14 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
    "char id=189 x=16 y=0 width=12 height=12 xoffset=1 yoffset=4 xadvance=14 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=189 amount=-1\n";

// Packs three bytes into 24 bits and emits four 6-bit digits. Missing bytes count as zero and
// their digits become '=': the single byte 0x4D gives "TQ==". Empty input gives an empty string.
std::string base64(const std::vector<unsigned char>& bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned value = bytes[i] << 16;
        value |= i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0;
        value |= i + 2 < bytes.size() ? bytes[i + 2] : 0;
        out += digits[(value >> 18) & 63];
        out += digits[(value >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(value >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[value & 63] : '=';
    }
    return out;
}

std::string zlibBase64Tiles(const std::vector<uint32_t>& tiles)
{
    std::vector<unsigned char> raw;
    // TMX stores each tile id as four bytes, lowest first, so id 1 becomes 01 00 00 00 whatever
    // the byte order of the machine.
    for (uint32_t gid : tiles) {
        for (int shift = 0; shift < 32; shift += 8) {
            raw.push_back(static_cast<unsigned char>(gid >> shift));
        }
    }
    // The bound is a worst case; compress overwrites size with the real length, and the buffer is
    // cut to it before encoding.
    uLongf size = compressBound(raw.size());
    std::vector<unsigned char> packed(size);
    compress(packed.data(), &size, raw.data(), raw.size());
    packed.resize(size);
    return base64(packed);
}

}  // namespace

VisualFixtures::VisualFixtures()
{
    clearCaches();
    writeSheet();
    writeAtlases();
    writeFont();
    writeTileMap();
}

VisualFixtures::~VisualFixtures()
{
    // Runs before folder_ is destroyed, so the caches are emptied while the files still exist.
    clearCaches();
}

void VisualFixtures::clearCaches()
{
    // Draining comes first so that objects waiting for release let go of their references;
    // textures go last, after the frames and fonts that draw from them.
    engine::AutoreleasePool::shared()->drain();
    engine::SpriteFrameCache::shared()->removeSpriteFrames();
    engine::BitmapFontConfiguration::purgeCache();
    engine::TextureCache::shared()->removeAllTextures();
}

void VisualFixtures::writeSheet() const
{
    std::vector<unsigned char> pixels(64 * 32 * 4, 0);
    fill(pixels, 64, 0, 32, 0, 32, 255, 0, 0);
    fill(pixels, 64, 32, 64, 0, 32, 0, 255, 0);
    savePNG(path("sheet.png"), 64, 32, std::move(pixels));
}

void VisualFixtures::writeAtlases() const
{
    folder_.write("atlas.plist", kAtlas);
    folder_.write("other.plist", kOtherAtlas);
}

void VisualFixtures::writeFont() const
{
    folder_.write("font.fnt", kFont);
    std::vector<unsigned char> pixels(32 * 16 * 4, 0);
    // Only the two glyph boxes are painted; the rest of the page stays transparent.
    fill(pixels, 32, 0, 10, 0, 14, 255, 255, 255);
    fill(pixels, 32, 16, 28, 0, 12, 255, 255, 255);
    savePNG(path("font.png"), 32, 16, std::move(pixels));
}

std::string VisualFixtures::writeSolidPNG(const std::string& name, int size, unsigned char r, unsigned char g,
                                          unsigned char b) const
{
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4, 0);
    fill(pixels, size, 0, size, 0, size, r, g, b);
    savePNG(path(name), size, size, std::move(pixels));
    return path(name);
}

void VisualFixtures::writeTileMap() const
{
    std::vector<unsigned char> pixels(64 * 32 * 4, 0);
    fill(pixels, 64, 0, 32, 0, 32, 255, 0, 0);
    fill(pixels, 64, 32, 64, 0, 32, 0, 255, 0);
    savePNG(path("tiles.png"), 64, 32, std::move(pixels));
    // Ids start at 1, so 1 is the red left tile, 2 the green right one and 0 an empty cell.
    std::string map =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"4\" height=\"2\" tilewidth=\"32\" "
        "tileheight=\"32\">\n"
        " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\">\n"
        "  <image source=\"tiles.png\" width=\"64\" height=\"32\"/>\n"
        " </tileset>\n"
        " <layer name=\"ground\" width=\"4\" height=\"2\">\n"
        "  <data encoding=\"csv\">0,1,2,0,\n2,2,1,1</data>\n"
        " </layer>\n"
        " <layer name=\"sky\" width=\"4\" height=\"2\">\n"
        "  <data encoding=\"base64\" compression=\"zlib\">" +
        zlibBase64Tiles({1, 1, 1, 1, 0, 0, 0, 0}) +
        "</data>\n"
        " </layer>\n"
        "</map>\n";
    folder_.write("map.tmx", map);
}

}  // namespace testing_support
