#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The metrics of a bitmap font read from its text .fnt file: the info,
// common, page, char and kerning lines. Page files are resolved relative to
// the .fnt.
class BitmapFontConfiguration : public Ref {
public:
    struct Glyph {
        unsigned id = 0;
        Rect rect;  // in the page's pixels, y down
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
        int page = 0;
    };

    // Autoreleased configuration, or null (with a log line) when the file
    // cannot be read or has no common or page line.
    static BitmapFontConfiguration* create(const std::string& fntFile);
    // The configuration shared by every label of that file (read once per
    // resolved path).
    static BitmapFontConfiguration* cached(const std::string& fntFile);
    static void purgeCache();

    bool initWithFNTFile(const std::string& fntFile);
    // Parses .fnt text; `fntPath` is the file the pages are relative to.
    bool initWithText(const std::string& text, const std::string& fntPath);

    const std::string& getFace() const { return face_; }
    int getFontSize() const { return fontSize_; }
    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getScaleW() const { return scaleW_; }
    int getScaleH() const { return scaleH_; }

    // Resolved path of page 0, the one texture of a single-page font.
    const std::string& getAtlasName() const;
    // Resolved page paths by page id.
    const std::vector<std::string>& getPageFiles() const { return pages_; }

    // The glyph of a code point, or null.
    const Glyph* glyph(unsigned id) const;
    const std::unordered_map<unsigned, Glyph>& glyphs() const { return glyphs_; }
    // Extra advance between two code points (0 when the font has no pair).
    int kerningAmount(unsigned first, unsigned second) const;

    // Limits that keep a broken or hostile file from asking for much memory.
    static const int kMaxPages = 16;
    static const unsigned kMaxCodePoint = 0x10FFFF;

private:
    using Fields = std::map<std::string, std::string>;

    bool initWithResolvedPath(const std::string& path, const std::string& fntFile);
    void readLine(const std::string& line);
    void readInfo(const Fields& fields);
    void readCommon(const Fields& fields);
    void readPage(const Fields& fields);
    void readChar(const Fields& fields);
    void readKerning(const Fields& fields);

    std::string fntPath_;
    std::string face_;
    int fontSize_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    int scaleW_ = 0;
    int scaleH_ = 0;
    int pageCount_ = 0;
    bool haveCommon_ = false;
    std::vector<std::string> pages_;
    std::unordered_map<unsigned, Glyph> glyphs_;
    std::unordered_map<unsigned long long, int> kernings_;
};

}  // namespace engine
