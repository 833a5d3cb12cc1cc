/*
 * Parses a text font description line by line into glyph, kerning and page tables. The file's
 * bytes become one string, initWithText cuts it into lines, and readLine hands the fields of each
 * to the reader for its tag. Bad page, char and kerning lines are logged and skipped, so a font
 * fails only when the file can't be read, or when the common line or page 0 is missing. A separate
 * cache keeps one configuration for each resolved path until it is purged.
 */
#include "engine/BitmapFontConfiguration.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace engine {
namespace {

// Splits `tag key=value key="quoted value" ...` into the tag and its fields.
std::string splitFields(const std::string& line, std::map<std::string, std::string>& fields) {
    // The line `char id=65 x=2` gives the tag "char" and the fields id = "65" and x = "2". The
    // index i only moves forward, and each step checks it against the line's length.
    size_t i = 0;
    auto skipBlanks = [&]() {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    skipBlanks();
    size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    std::string tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipBlanks();
        if (i >= line.size()) break;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                // Without a closing quote the value runs to the end of the line. i then ends up
                // one past the length, which the check at the top of the loop allows for.
                if (close == std::string::npos) close = line.size();
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                size_t valueStart = i;
                while (i < line.size() && !isBlank(line[i])) ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        // emplace keeps the first value when a key is repeated. A key without "=" is stored with
        // an empty value, which readNumber turns down.
        fields.emplace(key, value);
    }
    return tag;
}

bool readNumber(const std::map<std::string, std::string>& fields, const char* key, long& out) {
    auto found = fields.find(key);
    if (found == fields.end() || found->second.empty()) return false;
    char* end = nullptr;
    // strtol sets errno only on failure, so an old ERANGE would otherwise make a good number look
    // bad.
    errno = 0;
    long value = std::strtol(found->second.c_str(), &end, 10);
    // The whole value must be a number: "12px" fails because end stops at "p". The int limits
    // matter where long is wider than int, as callers narrow the result. On failure out keeps its
    // value.
    if (errno == ERANGE || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = value;
    return true;
}

int numberOr(const std::map<std::string, std::string>& fields, const char* key, int fallback) {
    long value = 0;
    return readNumber(fields, key, value) ? static_cast<int>(value) : fallback;
}

unsigned long long pairKey(unsigned first, unsigned second) {
    // The first code point fills the upper 32 bits, so (1, 2) becomes 4294967298 and differs from
    // (2, 1). The cast must come before the shift, which would be too wide for a 32-bit unsigned.
    return (static_cast<unsigned long long>(first) << 32) | second;
}

// Never destroyed, so the configurations stay reachable until the process ends.
std::map<std::string, BitmapFontConfiguration*>& cache() {
    static auto* instance = new std::map<std::string, BitmapFontConfiguration*>();
    return *instance;
}

}  // namespace

BitmapFontConfiguration* BitmapFontConfiguration::create(const std::string& fntFile) {
    BitmapFontConfiguration* configuration = new BitmapFontConfiguration();
    return autoreleased(configuration, configuration->initWithFNTFile(fntFile));
}

BitmapFontConfiguration* BitmapFontConfiguration::cached(const std::string& fntFile) {
    // Keyed by resolved path, so two names that resolve to the same file share one configuration.
    std::string path = FileUtils::shared()->fullPathForFilename(fntFile);
    auto found = cache().find(path);
    if (found != cache().end()) return found->second;
    BitmapFontConfiguration* configuration = new BitmapFontConfiguration();
    if (!configuration->initWithResolvedPath(path, fntFile)) {
        // A failed load isn't stored, so the next request for the file tries again.
        configuration->release();
        return nullptr;
    }
    // The map keeps the reference that came with new, and purgeCache gives it back. Callers get
    // the pointer without a reference of their own.
    cache()[path] = configuration;
    return configuration;
}

void BitmapFontConfiguration::purgeCache() {
    std::map<std::string, BitmapFontConfiguration*> entries;
    // The cache is already empty when the first release runs, so it never holds a released
    // pointer.
    entries.swap(cache());
    for (auto& entry : entries) entry.second->release();
}

bool BitmapFontConfiguration::initWithFNTFile(const std::string& fntFile) {
    return initWithResolvedPath(FileUtils::shared()->fullPathForFilename(fntFile), fntFile);
}

bool BitmapFontConfiguration::initWithResolvedPath(const std::string& path, const std::string& fntFile) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes)) {
        log("BitmapFont: cannot read %s", fntFile.c_str());
        return false;
    }
    if (!initWithText(std::string(bytes.begin(), bytes.end()), path)) {
        log("BitmapFont: %s is not a usable font file", fntFile.c_str());
        return false;
    }
    return true;
}

bool BitmapFontConfiguration::initWithText(const std::string& text, const std::string& fntPath) {
    fntPath_ = fntPath;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line needs no newline. Setting end to the text's size makes start pass it,
        // which ends the loop.
        if (end == std::string::npos) end = text.size();
        readLine(text.substr(start, end - start));
        start = end + 1;
    }
    if (!haveCommon_) {
        log("BitmapFont: no common line");
        return false;
    }
    // pages_[0] can exist and still be empty, when only a higher page id was read.
    if (pages_.empty() || pages_[0].empty()) {
        log("BitmapFont: no page 0");
        return false;
    }
    return true;
}

void BitmapFontConfiguration::readLine(const std::string& line) {
    Fields fields;
    std::string tag = splitFields(line, fields);
    // Lines with other tags, blank ones included, are ignored without a log line.
    if (tag == "info") readInfo(fields);
    else if (tag == "common") readCommon(fields);
    else if (tag == "page") readPage(fields);
    else if (tag == "char") readChar(fields);
    else if (tag == "kerning") readKerning(fields);
}

void BitmapFontConfiguration::readInfo(const Fields& fields) {
    auto face = fields.find("face");
    if (face != fields.end()) face_ = face->second;
    fontSize_ = numberOr(fields, "size", 0);
}

void BitmapFontConfiguration::readCommon(const Fields& fields) {
    lineHeight_ = numberOr(fields, "lineHeight", 0);
    base_ = numberOr(fields, "base", 0);
    scaleW_ = numberOr(fields, "scaleW", 0);
    scaleH_ = numberOr(fields, "scaleH", 0);
    pageCount_ = numberOr(fields, "pages", 1);
    // Set even when fields are missing: the line's presence counts, and its numbers fall back to
    // defaults.
    haveCommon_ = true;
}

void BitmapFontConfiguration::readPage(const Fields& fields) {
    long id = 0;
    auto file = fields.find("file");
    bool haveId = readNumber(fields, "id", id);
    // The declared page count can limit ids only once the common line has been read. Before that,
    // kMaxPages is the only upper bound.
    bool inRange = id >= 0 && id < kMaxPages && (!haveCommon_ || id < pageCount_);
    if (!haveId || !inRange || file == fields.end() || file->second.empty()) {
        log("BitmapFont: page line skipped");
        return;
    }
    // Ids may come in any order. If page 2 comes first, the vector grows to 3 entries and pages 0
    // and 1 stay empty until their lines are read.
    if (pages_.size() <= static_cast<size_t>(id)) pages_.resize(static_cast<size_t>(id) + 1);
    pages_[static_cast<size_t>(id)] = FileUtils::shared()->fullPathFromRelativeFile(file->second, fntPath_);
}

void BitmapFontConfiguration::readChar(const Fields& fields) {
    long id = 0;
    // The sign is tested first, because a negative id cast to unsigned would turn into a huge
    // value.
    if (!readNumber(fields, "id", id) || id < 0 || static_cast<unsigned long>(id) > kMaxCodePoint) {
        log("BitmapFont: char line without a usable id skipped");
        return;
    }
    Glyph glyph;
    glyph.id = static_cast<unsigned>(id);
    int width = numberOr(fields, "width", 0);
    int height = numberOr(fields, "height", 0);
    // Zero sizes are accepted, so a glyph may have an advance but nothing to draw.
    if (width < 0 || height < 0) {
        log("BitmapFont: char %ld has a negative size; skipped", id);
        return;
    }
    glyph.rect = Rect(static_cast<float>(numberOr(fields, "x", 0)), static_cast<float>(numberOr(fields, "y", 0)),
                      static_cast<float>(width), static_cast<float>(height));
    glyph.xOffset = numberOr(fields, "xoffset", 0);
    glyph.yOffset = numberOr(fields, "yoffset", 0);
    glyph.xAdvance = numberOr(fields, "xadvance", 0);
    glyph.page = numberOr(fields, "page", 0);
    if (glyph.page < 0 || glyph.page >= kMaxPages) {
        log("BitmapFont: char %ld is on page %d; skipped", id, glyph.page);
        return;
    }
    // A later line with the same id replaces the earlier glyph.
    glyphs_[glyph.id] = glyph;
}

void BitmapFontConfiguration::readKerning(const Fields& fields) {
    long first = 0;
    long second = 0;
    long amount = 0;
    if (!readNumber(fields, "first", first) || !readNumber(fields, "second", second) ||
        !readNumber(fields, "amount", amount) || first < 0 || second < 0) {
        log("BitmapFont: kerning line skipped");
        return;
    }
    // The order of the pair matters, and a repeated pair takes the last amount.
    kernings_[pairKey(static_cast<unsigned>(first), static_cast<unsigned>(second))] = static_cast<int>(amount);
}

const std::string& BitmapFontConfiguration::getAtlasName() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    return pages_.empty() ? none : pages_[0];
}

const BitmapFontConfiguration::Glyph* BitmapFontConfiguration::glyph(unsigned id) const {
    auto found = glyphs_.find(id);
    // Points into glyphs_, so it is valid only while the configuration lives and that entry isn't
    // removed.
    return found == glyphs_.end() ? nullptr : &found->second;
}

int BitmapFontConfiguration::kerningAmount(unsigned first, unsigned second) const {
    auto found = kernings_.find(pairKey(first, second));
    return found == kernings_.end() ? 0 : found->second;
}

}  // namespace engine
