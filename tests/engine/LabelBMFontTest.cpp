/*
 * Checks how a bitmap-font label turns UTF-8 text into lines, a content size and textured quads.
 * Expected sizes are sums of the test font's advances and kerning rather than bare pixel counts.
 * The tests follow text from decoding through wrapping and alignment to quad corners, then repeat
 * the layout through the setters.
 */
#include <gtest/gtest.h>

#include "engine/LabelBMFont.h"
#include "tests/engine/VisualFixtures.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::LabelBMFont;
using engine::TextAlignment;
using Fixtures = testing_support::VisualFixtures;

class LabelBMFontTest : public ::testing::Test {
protected:
    // A null label is reported but still returned, because the fatal ASSERT macros cannot be used
    // in a function that returns a value.
    LabelBMFont* label(const std::string& text, float width = 0, TextAlignment alignment = TextAlignment::Left)
    {
        LabelBMFont* made = LabelBMFont::create(text, files.font(), width, alignment);
        EXPECT_NE(made, nullptr);
        return made;
    }

    testing_support::EngineTestRig rig;
    Fixtures files;
};

struct MetricsCase {
    const char* what;
    std::string text;
    float wrapWidth;
    float width;
    unsigned lines;
    size_t glyphs;
};

TEST_F(LabelBMFontTest, ContentSizeComesFromTheFontMetrics)
{
    const float a = Fixtures::kAdvanceA;
    const float space = Fixtures::kAdvanceSpace;
    const float half = Fixtures::kAdvanceHalf;
    // Some literals are split after a hex escape, which would otherwise swallow the following A as
    // another hex digit. In the wrapping rows, "A A" exactly fills 2 * a + space and stays on one
    // line; at 2 * a it no longer fits, so each A gets its own line and the space at the break
    // adds no width.
    const MetricsCase cases[] = {
        {"one glyph", "A", 0, a, 1, 1},
        {"two glyphs", "AA", 0, 2 * a, 1, 2},
        {"coin glyph with kerning", "A\xC2\xBD", 0, a + half + Fixtures::kKerningAHalf, 1, 2},
        {"coin glyph alone", "\xC2\xBD", 0, half, 1, 1},
        {"line break", "AA\nA", 0, 2 * a, 2, 3},
        {"trailing line break", "A\n", 0, a, 2, 1},
        {"unknown code point skipped", "AZA", 0, 2 * a, 1, 2},
        {"unknown emoji skipped", "A\xF0\x9F\x98\x80" "A", 0, 2 * a, 1, 2},
        {"invalid byte skipped", "A\xFF" "A", 0, 2 * a, 1, 2},
        {"truncated sequence skipped", "A\xE2\x82" "A", 0, 2 * a, 1, 2},
        {"overlong encoding skipped", "A\xC0\x81" "A", 0, 2 * a, 1, 2},
        {"empty text", "", 0, 0, 0, 0},
        {"spaces advance without a quad", "A A", 0, 2 * a + space, 1, 2},
        {"wraps at a space", "A A A", 2 * a + space, 2 * a + space, 2, 3},
        {"wraps every word", "A A A", 2 * a, a, 3, 3},
        {"breaks a long word", "AAAA", 2 * a + 1, 2 * a, 2, 4},
        {"wrapping keeps leading spaces", "  A", 100, 2 * space + a, 1, 1},
        {"wrap width wider than the text", "AA", 100, 2 * a, 1, 2},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.what);
        LabelBMFont* l = label(c.text, c.wrapWidth);
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.width);
        // A trailing line break opens a line of its own, so that label is two line heights tall,
        // while empty text has no height.
        EXPECT_FLOAT_EQ(l->getContentSize().height, c.lines * static_cast<float>(Fixtures::kLineHeight));
        EXPECT_EQ(l->getLineCount(), c.lines);
        EXPECT_EQ(l->getQuads().size(), c.glyphs);
    }
}

TEST_F(LabelBMFontTest, DecodesUTF8AndDropsMalformedInput)
{
    // Malformed bytes vanish without a replacement character, and decoding resumes at the next
    // valid one. A well-formed pair such as C2 BD gives (0x02 << 6) | 0x3D = 0xBD.
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"Az", U"Az"},
        {"\xC2\xBD\xC2\xBC", U"\u00BD\u00BC"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80" "a", U"a"},
        {"\xED\xA0\x80" "b", U"b"},  // a surrogate
        {"\xF4\x90\x80\x80" "c", U"c"},  // above U+10FFFF
        {"\xE0\x80\xAF" "d", U"d"},  // overlong
        {"\xC3", U""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LabelBMFont::decodeUTF8(c.bytes), c.expected) << c.bytes;
    }
}

TEST_F(LabelBMFontTest, GlyphsArePlacedByOffsetsFromTheTopOfTheirLine)
{
    LabelBMFont* l = label("A\nA");
    ASSERT_EQ(l->getQuads().size(), 2u);
    const engine::TexturedQuad& first = l->getQuads()[0];
    EXPECT_FLOAT_EQ(first.bottomLeft.x, 1);   // xoffset
    EXPECT_FLOAT_EQ(first.topLeft.y, 38);     // 40 - yoffset 2
    EXPECT_FLOAT_EQ(first.bottomLeft.y, 24);  // glyph height 14
    // One line height of 20 below the first glyph: 38 - 20.
    EXPECT_FLOAT_EQ(l->getQuads()[1].topLeft.y, 18);
    // Texture coordinates of the glyph's rectangle in the 32x16 page.
    EXPECT_FLOAT_EQ(first.topRight.u, 10.0f / 32);
    EXPECT_FLOAT_EQ(first.bottomLeft.v, 14.0f / 16);
}

TEST_F(LabelBMFontTest, AlignmentPlacesShorterLinesWithinTheWidestLine)
{
    // The lines are 2a and a wide, so the slack is a: centring shifts the second line by half of
    // it, right alignment by all of it, on top of the glyph's x offset of 1.
    const struct {
        TextAlignment alignment;
        float secondLineLeft;
    } cases[] = {
        {TextAlignment::Left, 1},
        {TextAlignment::Center, 1 + Fixtures::kAdvanceA / 2.0f},
        {TextAlignment::Right, 1 + Fixtures::kAdvanceA},
    };
    for (const auto& c : cases) {
        LabelBMFont* l = label("AA\nA", 0, c.alignment);
        ASSERT_EQ(l->getQuads().size(), 3u);
        EXPECT_FLOAT_EQ(l->getQuads()[2].bottomLeft.x, c.secondLineLeft);
        EXPECT_FLOAT_EQ(l->getContentSize().width, 2 * Fixtures::kAdvanceA);
    }
}

TEST_F(LabelBMFontTest, SettersLayOutAgainAndTintEveryGlyph)
{
    LabelBMFont* l = label("A");
    l->setString("AAA");
    EXPECT_FLOAT_EQ(l->getContentSize().width, 3 * Fixtures::kAdvanceA);
    // The text has no space, so the new width breaks it inside the word into AA and A.
    l->setWidth(2 * Fixtures::kAdvanceA);
    EXPECT_EQ(l->getLineCount(), 2u);
    l->setColor(engine::Color3B(1, 2, 3));
    l->setOpacity(4);
    for (const engine::TexturedQuad& q : l->getQuads()) {
        EXPECT_EQ(q.topLeft.color, engine::Color4B(1, 2, 3, 4));
    }
    l->setScale(2);
    // The wrapped content is two advances wide, and the scale doubles it.
    EXPECT_FLOAT_EQ(l->boundingBox().size.width, 4 * Fixtures::kAdvanceA);
}

TEST_F(LabelBMFontTest, MissingFontGivesNullAndALogLine)
{
    // Calls create() directly, since label() would report the expected null as a failure.
    EXPECT_EQ(LabelBMFont::create("A", files.path("nofont.fnt")), nullptr);
    EXPECT_TRUE(rig.logged("nofont.fnt"));
}

}  // namespace
