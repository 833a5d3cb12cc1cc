#pragma once

#include <string>

#include "tests/support/TempFolder.h"

namespace testing_support {

// Tiny content files for the visual node tests, written to a temp folder:
// "sheet.png" (64x32: red left half, green right half) with the atlases
// "atlas.plist" (frames "red.png" and "green.png", the latter trimmed) and
// "other.plist" (frame "other.png" on the same sheet), and the bitmap font
// "font.fnt" with page "font.png" (glyphs 'A', ' ', '½' and a kerning pair).
// Also empties the engine's texture, frame and font caches, before and after.
class VisualFixtures {
public:
    // Font metrics the tests compute expected sizes from.
    static constexpr int kLineHeight = 20;
    static constexpr int kAdvanceA = 12;
    static constexpr int kAdvanceSpace = 6;
    static constexpr int kAdvanceHalf = 14;
    static constexpr int kKerningAHalf = -1;

    VisualFixtures();
    ~VisualFixtures();

    std::string path(const std::string& name) const { return folder_.path(name); }
    std::string atlas() const { return path("atlas.plist"); }
    std::string otherAtlas() const { return path("other.plist"); }
    std::string sheet() const { return path("sheet.png"); }
    std::string font() const { return path("font.fnt"); }
    // "map.tmx": 4x2 tiles of 32 px over "tiles.png" (tile 1 red, tile 2
    // green); layer "ground" in CSV (top row 0,1,2,0; bottom row 2,2,1,1) and
    // layer "sky" in zlib-compressed base64 (top row all 1, bottom row empty).
    std::string tileMap() const { return path("map.tmx"); }
    std::string write(const std::string& name, const std::string& contents) const
    {
        return folder_.write(name, contents);
    }
    // A small square PNG of one colour, written on demand.
    std::string writeSolidPNG(const std::string& name, int size, unsigned char r, unsigned char g,
                              unsigned char b) const;

    static void clearCaches();

private:
    void writeSheet() const;
    void writeAtlases() const;
    void writeFont() const;
    void writeTileMap() const;

    TempFolder folder_;
};

}  // namespace testing_support
