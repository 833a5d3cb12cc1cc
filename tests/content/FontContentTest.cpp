/*
 * Loads the listed bitmap fonts and compares each description with its page image, then checks the
 * sizes against the scale under test. The first test goes through ContentNames::fonts(), while the
 * second uses its own table of names and sizes. Both run through the fixture's scale parameter.
 */
#include "engine/BitmapFontConfiguration.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/ContentNames.h"

namespace {

using engine::BitmapFontConfiguration;

class FontContentTest : public ContentFixture {};

constexpr unsigned kCoin = 0x00BD;   // "½"
constexpr unsigned kBucks = 0x00BC;  // "¼"

TEST_P(FontContentTest, EveryFontHasItsPageAndGlyphs) {
    for (const std::string& name : ContentNames::fonts()) {
        SCOPED_TRACE(name);
        BitmapFontConfiguration* font = BitmapFontConfiguration::create(name);
        ASSERT_NE(font, nullptr);
        EXPECT_GT(font->getLineHeight(), 0);
        int width = 0, height = 0;
        ASSERT_TRUE(decodePNG(font->getAtlasName(), width, height)) << font->getAtlasName();
        EXPECT_EQ(width, font->getScaleW());
        EXPECT_EQ(height, font->getScaleH());
        // Covers printable ASCII, from space (32) to tilde (126).
        for (unsigned code = 32; code <= 126; ++code) {
            EXPECT_NE(font->glyph(code), nullptr) << "code point " << code;
        }
        // Beyond ASCII, the two symbol code points and the letters é, ñ, ü and Ł must have glyphs.
        for (unsigned code : {kCoin, kBucks, 0xE9u, 0xF1u, 0xFCu, 0x141u}) {
            EXPECT_NE(font->glyph(code), nullptr) << "code point " << code;
        }
        // A glyph may touch the far edge but not cross it: on a page 256 wide, x 240 plus width 16
        // passes and width 17 fails.
        for (const auto& [code, glyph] : font->glyphs()) {
            EXPECT_LE(glyph.rect.origin.x + glyph.rect.size.width, width) << "code point " << code;
            EXPECT_LE(glyph.rect.origin.y + glyph.rect.size.height, height) << "code point " << code;
        }
    }
}

// Gives 0 for a font that fails to load, so the comparisons below never use a null pointer.
int lineHeightOf(const char* name) {
    BitmapFontConfiguration* font = BitmapFontConfiguration::create(name);
    return font ? font->getLineHeight() : 0;
}

TEST_P(FontContentTest, SizesMatchTheNamesAndDoubleOnTablets) {
    // At scale 2, ba-24.fnt must report a font size of 48.
    const int scale = static_cast<int>(GetParam());
    const std::pair<const char*, int> sized[] = {{"ba-24.fnt", 24}, {"ba-24-plain.fnt", 24}, {"gc-16.fnt", 16},
                                                 {"gc-24.fnt", 24}, {"gc-24-plain.fnt", 24}, {"gc-32.fnt", 32}};
    for (const auto& [name, size] : sized) {
        BitmapFontConfiguration* font = BitmapFontConfiguration::create(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_EQ(font->getFontSize(), size * scale) << name;
    }
    // The countdown digits are large, tips small, chat text between them.
    EXPECT_GT(lineHeightOf("count.fnt"), 2 * lineHeightOf("ba-24.fnt"));
    EXPECT_LT(lineHeightOf("tip.fnt"), lineHeightOf("ba-chat.fnt"));
    EXPECT_LT(lineHeightOf("ba-chat.fnt"), lineHeightOf("ba-24.fnt"));
}

CONTENT_TEST_AT_BOTH_SCALES(FontContentTest);

}  // namespace
