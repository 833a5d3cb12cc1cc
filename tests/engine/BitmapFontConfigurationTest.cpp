/*
 * Parses bitmap font descriptions in their text form and checks the metrics, glyphs, kernings and
 * atlas path that come out. Some tests write a font into a temporary folder that serves as the
 * resource root and load it by name, while others pass text straight to the parser. The last one
 * covers the shared cache, which TearDown empties so that no font carries over to the next test.
 */
#include "engine/BitmapFontConfiguration.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::BitmapFontConfiguration;

// The sample mixes awkward but valid input: a CRLF line end, an empty quoted value, spaces inside
// quotes, columns padded with several blanks, and a space glyph of zero size.
const char* kFont =
    "info face=\"Vorn Sans\" size=24 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=28 base=22 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"ba 24.png\"\n"
    "chars count=3\n"
    "char id=65   x=2 y=3 width=14 height=18 xoffset=-1 yoffset=4 xadvance=13 page=0 chnl=15\n"
    "char id=189 x=20 y=3 width=16 height=16 xoffset=0 yoffset=5 xadvance=17 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=189 amount=-2\n";

class BitmapFontConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::FileUtils::shared()->setResourceRoot(folder.path());
    }
    // The cache lets go of its fonts first, then the pool is drained, so both kinds of hold are
    // gone before the folder is.
    void TearDown() override {
        BitmapFontConfiguration::purgeCache();
        engine::AutoreleasePool::shared()->drain();
        engine::FileUtils::shared()->setResourceRoot("");
        engine::setLogToStderr(true);
    }

    testing_support::TempFolder folder;
};

TEST_F(BitmapFontConfigurationTest, ReadsInfoCommonPageCharsAndKernings) {
    folder.write("fonts/ba-24.fnt", kFont);
    BitmapFontConfiguration* font = BitmapFontConfiguration::create("fonts/ba-24.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFace(), "Vorn Sans");
    EXPECT_EQ(font->getFontSize(), 24);
    EXPECT_EQ(font->getLineHeight(), 28);
    EXPECT_EQ(font->getBase(), 22);
    EXPECT_EQ(font->getScaleW(), 128);
    EXPECT_EQ(font->getScaleH(), 64);
    // The page file is looked up beside the .fnt file, not at the root, and the space in its
    // quoted name survives.
    EXPECT_EQ(font->getAtlasName(), folder.path("fonts/ba 24.png"));
    ASSERT_EQ(font->glyphs().size(), 3u);

    const BitmapFontConfiguration::Glyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect.origin.x, 2);
    EXPECT_EQ(a->rect.origin.y, 3);
    EXPECT_EQ(a->rect.size.width, 14);
    EXPECT_EQ(a->rect.size.height, 18);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 13);
    // 0xBD is 189, the second glyph of the sample.
    ASSERT_NE(font->glyph(0xBD), nullptr);
    EXPECT_EQ(font->glyph(0xBD)->xAdvance, 17);
    EXPECT_EQ(font->glyph('B'), nullptr);
    EXPECT_EQ(font->kerningAmount('A', 0xBD), -2);
    // Kerning belongs to an ordered pair, so the reverse order has none and gives 0.
    EXPECT_EQ(font->kerningAmount(0xBD, 'A'), 0);
}

TEST_F(BitmapFontConfigurationTest, SkipsBrokenLinesAndKeepsTheRest) {
    // Each added line is wrong in its own way, such as a negative or non-numeric id, a negative
    // width, an undeclared page or a missing field. The id 1114112 is 0x110000, one past the last
    // Unicode code point. None may add a glyph or a page, or make the parse fail.
    std::string text = std::string(kFont) +
                       "char id=-5 x=0 y=0 width=1 height=1 xadvance=1\n"
                       "char id=abc x=0 y=0 width=1 height=1 xadvance=1\n"
                       "char id=66 x=0 y=0 width=-3 height=1 xadvance=1\n"
                       "char id=67 x=0 y=0 width=1 height=1 xadvance=1 page=99\n"
                       "char id=1114112 width=1 height=1\n"
                       "kerning first=65 amount=3\n"
                       "page id=7 file=\"other.png\"\n"
                       "char\n"
                       "garbage line \"unterminated\n";
    BitmapFontConfiguration* font = new BitmapFontConfiguration();
    ASSERT_TRUE(font->initWithText(text, folder.path("x.fnt")));
    EXPECT_EQ(font->glyphs().size(), 3u);
    EXPECT_EQ(font->getPageFiles().size(), 1u);
    font->release();
}

TEST_F(BitmapFontConfigurationTest, RefusesFilesWithoutCommonOrPage) {
    // The first text has a page but no common line, the second the reverse, and the third is
    // empty; both lines are required.
    const char* texts[] = {
        "info face=\"x\" size=1\npage id=0 file=\"a.png\"\n",
        "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n",
        "",
    };
    for (const char* text : texts) {
        BitmapFontConfiguration* font = new BitmapFontConfiguration();
        EXPECT_FALSE(font->initWithText(text, "/x.fnt")) << text;
        // The object came from new, so the test still owns it after a failed init and must release
        // it.
        font->release();
    }
    EXPECT_EQ(BitmapFontConfiguration::create("missing.fnt"), nullptr);
}

TEST_F(BitmapFontConfigurationTest, CacheReadsEachFileOnce) {
    folder.write("ba-24.fnt", kFont);
    BitmapFontConfiguration* first = BitmapFontConfiguration::cached("ba-24.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BitmapFontConfiguration::cached("ba-24.fnt"), first);
    EXPECT_EQ(BitmapFontConfiguration::cached("none.fnt"), nullptr);

    // The second root holds the same name and the same content, so only the full path differs.
    // Getting a different object shows that the cache does not go by the short name alone;
    // otherwise a change of root would return a font whose atlas lies in the old folder.
    testing_support::TempFolder otherRoot;
    otherRoot.write("ba-24.fnt", kFont);
    engine::FileUtils::shared()->setResourceRoot(otherRoot.path());
    BitmapFontConfiguration* other = BitmapFontConfiguration::cached("ba-24.fnt");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->getAtlasName(), otherRoot.path("ba 24.png"));
}

}  // namespace
