/*
 * Reads a tile map from XML into tilesets and layers of raw tile ids. Parser events drive a small
 * state machine: flags record whether a tileset, layer or data element is open, and a depth
 * counter passes over subtrees that are not used. Text inside a data element is collected and
 * decoded when that element closes. The first problem is logged and sets a failure flag, after
 * which element events are ignored and loading returns false. Once loaded, the map can tell which
 * tileset an id belongs to and where its tile lies in the image.
 */
#include "engine/TMXMapInfo.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SAXParser.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// The result points into the attribute list and lives only as long as it does. Null means absent,
// which differs from present but empty.
const std::string* attribute(const SAXDelegate::Attributes& attributes, const char* key) {
    for (const auto& entry : attributes) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

std::string textOr(const SAXDelegate::Attributes& attributes, const char* key, const char* fallback = "") {
    const std::string* value = attribute(attributes, key);
    return value ? *value : std::string(fallback);
}

// An integer attribute; `fallback` when absent; false when present but not a number.
bool intAttribute(const SAXDelegate::Attributes& attributes, const char* key, int fallback, int& out) {
    const std::string* value = attribute(attributes, key);
    if (!value) {
        out = fallback;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(value->c_str(), &end, 10);
    // The end test refuses trailing text such as "12px" or "1.5". Empty text needs its own test,
    // since end then already points at the terminator. Where long is wider than int, the range
    // comparison catches what ERANGE does not.
    if (value->empty() || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    out = static_cast<int>(number);
    return true;
}

int base64Digit(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool decodeBase64Text(const std::string& text, std::vector<unsigned char>& out) {
    // Each digit shifts 6 bits in, and a byte leaves as soon as 8 are held. For "TWFu", T (19) and
    // W (22) make 12 bits, whose upper 8 are 77, or 'M'; the 4 left over start the next byte.
    // Fewer than 8 bits remaining at the end are dropped.
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        // Once a '=' has been seen, another digit is an error.
        if (digit < 0 || padding) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

// Inflates zlib or gzip data that must come to exactly `expected` bytes.
bool inflateExactly(const std::vector<unsigned char>& packed, size_t expected, std::vector<unsigned char>& out) {
    // The spare byte exposes data that is too long: it either fills that byte, so the count is
    // off, or runs out of room before the stream ends.
    out.assign(expected + 1, 0);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // 15 is the largest window, and adding 32 makes zlib detect a zlib or gzip header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // All input and output space is present, so a single finishing call does; anything but
    // Z_STREAM_END means broken, truncated or oversized data.
    int status = inflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != expected) return false;
    out.resize(expected);
    return true;
}

}  // namespace

// Tile counts and pixel offsets are worked out in 64 bits: sizes, spacing
// and margins come from the file and may be as large as an int holds.
int TMXMapInfo::Tileset::columns() const {
    if (tileWidth <= 0) return 0;
    // The last tile has no gap after it, so one spacing is added back before dividing. Width 67,
    // margin 1, spacing 1 and tiles of 32 give 66 / 33 = 2 columns.
    long long usable = static_cast<long long>(imageWidth) - 2LL * margin + spacing;
    long long count = usable > 0 ? usable / (static_cast<long long>(tileWidth) + spacing) : 0;
    return static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max()));
}

int TMXMapInfo::Tileset::tileCount() const {
    if (tileHeight <= 0) return 0;
    long long usable = static_cast<long long>(imageHeight) - 2LL * margin + spacing;
    long long rows = usable > 0 ? usable / (static_cast<long long>(tileHeight) + spacing) : 0;
    // Only whole rows count, and the product is capped at what an int holds.
    return static_cast<int>(std::min<long long>(rows * columns(), std::numeric_limits<int>::max()));
}

Rect TMXMapInfo::Tileset::rectForGid(uint32_t gid) const {
    int perRow = columns();
    // The id must not lie below firstGid, or the unsigned subtraction wraps to a huge number. With
    // firstGid 1 and 4 columns, id 6 is local 5, so column 1, row 1; tiles of 32 with margin and
    // spacing 1 put it at (34, 34).
    uint32_t local = (gid & ~kFlipFlags) - firstGid;
    // Without this an image narrower than one tile would lead to a division by zero.
    if (perRow <= 0) return Rect();
    long long column = local % static_cast<uint32_t>(perRow);
    long long row = local / static_cast<uint32_t>(perRow);
    return Rect(static_cast<float>(margin + column * (static_cast<long long>(tileWidth) + spacing)),
                static_cast<float>(margin + row * (static_cast<long long>(tileHeight) + spacing)),
                static_cast<float>(tileWidth), static_cast<float>(tileHeight));
}

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile) {
    TMXMapInfo* info = new TMXMapInfo();
    return autoreleased(info, info->initWithTMXFile(tmxFile));
}

bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile) {
    std::string path = FileUtils::shared()->fullPathForFilename(tmxFile);
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes)) {
        log("TMX: cannot read map %s", tmxFile.c_str());
        return false;
    }
    if (!initWithXML(std::string(bytes.begin(), bytes.end()), path)) {
        log("TMX: %s is not a usable map", tmxFile.c_str());
        return false;
    }
    return true;
}

bool TMXMapInfo::initWithXML(const std::string& xml, const std::string& tmxPath) {
    // Stored before parsing, because startImage resolves image names against it while the parser
    // runs.
    tmxPath_ = tmxPath;
    SAXParser parser;
    parser.setDelegator(this);
    bool parsed = parser.parseData(xml.data(), xml.size());
    if (parsed && !sawMap_) fail("no map element");
    // Both are needed: malformed XML shows in parsed, while well-formed XML with unusable content
    // shows only in failed_.
    return parsed && !failed_;
}

void TMXMapInfo::fail(const std::string& why) {
    // Only the first reason is logged; later ones would often just follow from it.
    if (!failed_) log("TMX: %s", why.c_str());
    failed_ = true;
}

void TMXMapInfo::startElement(const std::string& name, const Attributes& attributes) {
    if (failed_) return;
    // Within a skipped subtree every start adds one and every end takes one off. A properties
    // element holding one property runs 1, 2, 1, 0, and normal handling resumes at 0.
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    if (name == "map" && !sawMap_) return startMap(attributes);
    if (!sawMap_) return fail("the root element is not a map");
    if (name == "tileset" && !inTileset_ && !inLayer_) return startTileset(attributes);
    // Images nested in a tileset's tile elements do not get here, as the tile element itself is
    // skipped.
    if (name == "image" && inTileset_) return startImage(attributes);
    if (name == "layer" && !inTileset_ && !inLayer_) return startLayer(attributes);
    if (name == "data" && inLayer_ && !inData_) return startData(attributes);
    // Must come before the skipping below, which would otherwise drop the tiles silently and leave
    // the data text without them.
    if (inData_) return fail("tiles stored as elements are not supported");
    // Properties, object groups, per-tile data and the like are not used.
    skipDepth_ = 1;
}

void TMXMapInfo::endElement(const std::string& name) {
    if (failed_) return;
    // Ends of skipped elements return here, so a skipped element that happens to be called "layer"
    // cannot close the open one.
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    if (name == "tileset") inTileset_ = false;
    else if (name == "layer") inLayer_ = false;
    else if (name == "data" && inData_) endData();
}

void TMXMapInfo::textHandler(const std::string& text) {
    // A parser may deliver one text in several pieces, so they are appended.
    if (inData_ && skipDepth_ == 0) data_ += text;
}

void TMXMapInfo::startMap(const Attributes& attributes) {
    sawMap_ = true;
    if (textOr(attributes, "orientation") != "orthogonal") return fail("only orthogonal maps are supported");
    if (!intAttribute(attributes, "width", 0, mapWidth_) || !intAttribute(attributes, "height", 0, mapHeight_) ||
        !intAttribute(attributes, "tilewidth", 0, tileWidth_) || !intAttribute(attributes, "tileheight", 0, tileHeight_))
        return fail("bad map size");
    // An absent size was read as 0, so this refuses missing values as well as negative ones.
    if (mapWidth_ <= 0 || mapHeight_ <= 0 || tileWidth_ <= 0 || tileHeight_ <= 0) return fail("bad map size");
    // Multiplied in 64 bits, since 100000 by 100000 would already overflow an int.
    if (static_cast<long long>(mapWidth_) * mapHeight_ > kMaxLayerTiles) return fail("map too large");
}

void TMXMapInfo::startTileset(const Attributes& attributes) {
    if (attribute(attributes, "source")) return fail("external tilesets are not supported");
    Tileset tileset;
    int firstGid = 1;
    tileset.name = textOr(attributes, "name");
    // firstgid starts at 1 because id 0 marks an empty cell. The tile size falls back to the map's
    // own, which startMap has already found positive.
    if (!intAttribute(attributes, "firstgid", 1, firstGid) || firstGid < 1 ||
        !intAttribute(attributes, "tilewidth", tileWidth_, tileset.tileWidth) ||
        !intAttribute(attributes, "tileheight", tileHeight_, tileset.tileHeight) ||
        !intAttribute(attributes, "spacing", 0, tileset.spacing) || !intAttribute(attributes, "margin", 0, tileset.margin))
        return fail("bad tileset " + tileset.name);
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0 || tileset.spacing < 0 || tileset.margin < 0)
        return fail("bad tileset " + tileset.name);
    tileset.firstGid = static_cast<uint32_t>(firstGid);
    tilesets_.push_back(tileset);
    // Set only after the tileset is stored, as startImage relies on tilesets_.back().
    inTileset_ = true;
}

void TMXMapInfo::startImage(const Attributes& attributes) {
    Tileset& tileset = tilesets_.back();
    std::string source = textOr(attributes, "source");
    if (source.empty()) return fail("tileset image without a source");
    tileset.imageSource = FileUtils::shared()->fullPathFromRelativeFile(source, tmxPath_);
    if (!intAttribute(attributes, "width", 0, tileset.imageWidth) ||
        !intAttribute(attributes, "height", 0, tileset.imageHeight))
        return fail("bad image size in tileset " + tileset.name);
    // A map that leaves the size out, or gives none above zero, gets it from the PNG file itself.
    if (tileset.imageWidth <= 0 || tileset.imageHeight <= 0) {
        if (!Image::readPNGFileSize(tileset.imageSource, tileset.imageWidth, tileset.imageHeight))
            return fail("no size for tileset image " + source);
    }
    skipDepth_ = 1;  // an image may carry embedded data we do not read
}

void TMXMapInfo::startLayer(const Attributes& attributes) {
    Layer layer;
    layer.name = textOr(attributes, "name");
    int visible = 1;
    float opacity = static_cast<float>(std::strtod(textOr(attributes, "opacity", "1").c_str(), nullptr));
    int offsetX = 0;
    int offsetY = 0;
    if (!intAttribute(attributes, "width", mapWidth_, layer.width) ||
        !intAttribute(attributes, "height", mapHeight_, layer.height) ||
        !intAttribute(attributes, "visible", 1, visible) || !intAttribute(attributes, "offsetx", 0, offsetX) ||
        !intAttribute(attributes, "offsety", 0, offsetY))
        return fail("bad layer " + layer.name);
    // This limit also bounds the memory that decoding sets aside, which is worked out from the
    // layer's size.
    if (layer.width <= 0 || layer.height <= 0 || static_cast<long long>(layer.width) * layer.height > kMaxLayerTiles)
        return fail("bad layer size in " + layer.name);
    layer.visible = visible != 0;
    // Written as a negated comparison so that NaN, which strtod can return, becomes 0 too;
    // "opacity < 0" would let it through to the conversion below.
    if (!(opacity >= 0.0f)) opacity = 0.0f;
    if (opacity > 1.0f) opacity = 1.0f;
    // Adding 0.5 rounds to nearest: 0.5 gives 128 and 1 gives 255.
    layer.opacity = static_cast<unsigned char>(opacity * 255.0f + 0.5f);
    layer.offset = Point(static_cast<float>(offsetX), static_cast<float>(offsetY));
    layers_.push_back(layer);
    inLayer_ = true;
}

void TMXMapInfo::startData(const Attributes& attributes) {
    encoding_ = textOr(attributes, "encoding");
    compression_ = textOr(attributes, "compression");
    // Other encodings stop here, so endData can take whatever is not CSV to be base64.
    if (encoding_ != "csv" && encoding_ != "base64") return fail("unsupported layer encoding '" + encoding_ + "'");
    if (encoding_ == "csv" && !compression_.empty()) return fail("compressed CSV is not supported");
    if (!compression_.empty() && compression_ != "zlib" && compression_ != "gzip")
        return fail("unsupported compression " + compression_);
    data_.clear();
    inData_ = true;
}

void TMXMapInfo::endData() {
    inData_ = false;
    Layer& layer = layers_.back();
    size_t expected = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    std::vector<uint32_t> tiles;
    bool decoded = encoding_ == "csv" ? decodeCSV(tiles) : decodeBase64(tiles, expected);
    data_.clear();
    if (!decoded) return fail("cannot decode the tiles of layer " + layer.name);
    // decodeCSV does not know the expected count, so this is where a short or long list is caught.
    if (tiles.size() != expected) return fail("layer " + layer.name + " has the wrong number of tiles");
    // Tiles are stored only when complete; a layer without a data element keeps an empty list.
    layer.tiles = std::move(tiles);
}

bool TMXMapInfo::decodeCSV(std::vector<uint32_t>& tiles) const {
    const char* cursor = data_.c_str();
    while (true) {
        while (*cursor == ' ' || *cursor == '\n' || *cursor == '\r' || *cursor == '\t') ++cursor;
        // Reaching the end here accepts empty text and a trailing comma: "1,2," gives two ids.
        if (*cursor == '\0') return true;
        // Insisting on a digit keeps out signs; strtoull would accept "-1" and wrap it round.
        if (*cursor < '0' || *cursor > '9') return false;
        char* end = nullptr;
        errno = 0;
        unsigned long long gid = std::strtoull(cursor, &end, 10);
        // Flip flags sit in the top bits, so ids need the full unsigned 32-bit range.
        if (errno == ERANGE || gid > 0xFFFFFFFFull) return false;
        // Stops an overlong list while it is being read, not after it has filled memory.
        if (static_cast<long long>(tiles.size()) >= kMaxLayerTiles) return false;
        tiles.push_back(static_cast<uint32_t>(gid));
        cursor = end;
        while (*cursor == ' ' || *cursor == '\n' || *cursor == '\r' || *cursor == '\t') ++cursor;
        // Two numbers with only blanks between them are refused.
        if (*cursor == ',') ++cursor;
        else if (*cursor != '\0') return false;
    }
}

bool TMXMapInfo::decodeBase64(std::vector<uint32_t>& tiles, size_t expected) const {
    std::vector<unsigned char> packed;
    if (!decodeBase64Text(data_, packed)) return false;
    std::vector<unsigned char> raw;
    if (compression_.empty()) raw = std::move(packed);
    else if (!inflateExactly(packed, expected * 4, raw)) return false;
    // Covers the uncompressed case as well; the loop below reads four bytes per tile without
    // further checks.
    if (raw.size() != expected * 4) return false;
    tiles.resize(expected);
    for (size_t i = 0; i < expected; ++i) {
        const unsigned char* b = &raw[i * 4];
        // Ids are stored lowest byte first, and assembling them by shifts works on any host byte
        // order. Bytes 05 00 00 80 give 0x80000005, tile 5 flipped horizontally.
        tiles[i] = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    }
    return true;
}

const TMXMapInfo::Tileset* TMXMapInfo::tilesetForGid(uint32_t gid) const {
    uint32_t id = gid & ~kFlipFlags;
    const Tileset* best = nullptr;
    for (const Tileset& tileset : tilesets_) {
        // The owner is the tileset with the highest firstGid not above the id, whatever their
        // order in the file. With tilesets starting at 1 and 101, id 100 belongs to the first and
        // 101 to the second. Id 0 finds none, as firstGid is at least 1.
        if (tileset.firstGid <= id && (!best || tileset.firstGid > best->firstGid)) best = &tileset;
    }
    return best;
}

}  // namespace engine
