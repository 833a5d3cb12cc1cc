/*
 * Turns UTF-8 text into coloured, textured quads using the metrics of a bitmap font. A change of
 * text, width or alignment runs layout(), which decodes the text, breaks it into measured lines,
 * places each line's glyphs and sets the content size; draw() then only submits the stored quads.
 * Colour and opacity changes rewrite the vertex colours without a new layout. Initialisation must
 * have loaded the configuration before any layout or measuring, as both use it unchecked.
 */
#include "engine/LabelBMFont.h"

#include <algorithm>

#include "engine/BitmapFontConfiguration.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// The lead byte gives the length and the top bits, and each continuation byte adds six more. For
// E2 82 AC the code goes from 0x2 to 0x82 to 0x20AC.
std::u32string LabelBMFont::decodeUTF8(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            ++i;  // a stray continuation byte or an invalid lead
            continue;
        }
        size_t k = 1;
        for (; k < length && i + k < text.size() && isContinuation(static_cast<unsigned char>(text[i + k])); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (k < length) {
            i += k;  // truncated sequence: drop what was read, resync on the next byte
            continue;
        }
        i += length;
        bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // The minimum rejects overlong forms: C0 80 decodes to 0, which is below the 0x80 needed
        // for two bytes.
        if (code >= minimum && code <= 0x10FFFF && !surrogate) {
            out.push_back(code);
        }
    }
    return out;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    return create(text, fntFile, 0, TextAlignment::Left);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment)
{
    LabelBMFont* label = new LabelBMFont();
    return autoreleased(label, label->initWithString(text, fntFile, width, alignment));
}

LabelBMFont::~LabelBMFont() = default;

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment)
{
    if (!Node::init()) {
        return false;
    }
    configuration_ = BitmapFontConfiguration::cached(fntFile);
    if (!configuration_) {
        engine::log("LabelBMFont: font %s cannot be read", fntFile.c_str());
        return false;
    }
    texture_ = TextureCache::shared()->addImage(configuration_->getAtlasName());
    // A missing page does not fail the label: lines and content size still come from the font
    // metrics, and draw() skips it.
    if (!texture_) {
        engine::log("LabelBMFont: page %s of font %s not found", configuration_->getAtlasName().c_str(),
                    fntFile.c_str());
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    width_ = std::max(0.0f, width);
    alignment_ = alignment;
    text_ = text;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    // Text that gave no quads, such as an empty string, is laid out again even when unchanged.
    if (text == text_ && !quads_.empty()) {
        return;
    }
    text_ = text;
    layout();
}

void LabelBMFont::setWidth(float width)
{
    // A negative width becomes 0, which breakLines() treats as no wrapping.
    width_ = std::max(0.0f, width);
    layout();
}

void LabelBMFont::setAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    layout();
}

// Sums advances plus the kerning of each neighbouring pair: advances of 10 and 12 with a kerning
// of -1 give 21. A code without a glyph leaves previous alone, so its neighbours are kerned as if
// adjacent. placeLine() steps x by the same rules; the two must agree or alignment drifts.
float LabelBMFont::measure(const std::u32string& text) const
{
    float width = 0;
    char32_t previous = 0;
    for (char32_t code : text) {
        const BitmapFontConfiguration::Glyph* glyph = configuration_->glyph(code);
        if (!glyph) {
            continue;
        }
        if (previous) {
            width += static_cast<float>(configuration_->kerningAmount(previous, code));
        }
        width += static_cast<float>(glyph->xAdvance);
        previous = code;
    }
    return width;
}

// Fills lines greedily, word by word. If each character and space advances 10 without kerning and
// the width is 100, "hello wonderful" measures 150, so it becomes "hello" (50) and "wonderful"
// (90); the space at the break is dropped.
void LabelBMFont::wrapParagraph(const std::u32string& paragraph, std::vector<Line>& lines) const
{
    std::u32string line;
    // Tells "no word yet" from a line that is empty because the paragraph begins with a space, so
    // that leading space is kept.
    bool started = false;
    size_t start = 0;
    while (true) {
        size_t space = paragraph.find(U' ', start);
        std::u32string word = paragraph.substr(start, space == std::u32string::npos ? std::u32string::npos
                                                                                    : space - start);
        std::u32string candidate = started ? line + U' ' + word : word;
        if (!started || measure(candidate) <= width_) {
            line = candidate;
            started = true;
        } else {
            lines.push_back({line, measure(line)});
            line = word;
        }
        // A word wider than the line is broken between characters.
        while (line.size() > 1 && measure(line) > width_) {
            // The whole line is already known to be too wide, so the search starts one character
            // shorter. It stops at one character even if that is too wide, so each pass shortens
            // the line and the outer loop ends.
            size_t fit = line.size() - 1;
            while (fit > 1 && measure(line.substr(0, fit)) > width_) {
                --fit;
            }
            lines.push_back({line.substr(0, fit), measure(line.substr(0, fit))});
            line = line.substr(fit);
        }
        if (space == std::u32string::npos) {
            break;
        }
        start = space + 1;
    }
    lines.push_back({line, measure(line)});
}

// Empty text gives no lines, but an empty paragraph counts as one: "a\n" gives two lines, the
// second with zero width.
std::vector<LabelBMFont::Line> LabelBMFont::breakLines(const std::u32string& text) const
{
    std::vector<Line> lines;
    if (text.empty()) {
        return lines;
    }
    size_t start = 0;
    while (true) {
        size_t newline = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, newline == std::u32string::npos ? std::u32string::npos
                                                                                       : newline - start);
        if (width_ > 0) {
            wrapParagraph(paragraph, lines);
        } else {
            lines.push_back({paragraph, measure(paragraph)});
        }
        if (newline == std::u32string::npos) {
            break;
        }
        start = newline + 1;
    }
    return lines;
}

void LabelBMFont::placeLine(const Line& line, float top, float contentWidth)
{
    float x = 0;
    if (alignment_ == TextAlignment::Center) {
        x = (contentWidth - line.width) / 2;
    } else if (alignment_ == TextAlignment::Right) {
        x = contentWidth - line.width;
    }
    const float pageWidth = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1;
    // Without a texture the divisor is 1, which avoids a division by zero; those quads are not
    // drawn.
    const float pageHeight = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1;
    char32_t previous = 0;
    for (char32_t code : line.text) {
        const BitmapFontConfiguration::Glyph* glyph = configuration_->glyph(code);
        if (!glyph) {
            continue;
        }
        if (previous) {
            x += static_cast<float>(configuration_->kerningAmount(previous, code));
        }
        previous = code;
        const Rect& r = glyph->rect;
        // A glyph with an empty rect, as a space may have, makes no quad but still advances x.
        if (r.size.width > 0 && r.size.height > 0) {
            float left = x + static_cast<float>(glyph->xOffset);
            // Label y grows upwards while yOffset counts down from the top of the line, so it is
            // subtracted.
            float upper = top - static_cast<float>(glyph->yOffset);
            TexturedQuad quad;
            quad.bottomLeft.x = quad.topLeft.x = left;
            quad.bottomRight.x = quad.topRight.x = left + r.size.width;
            quad.topLeft.y = quad.topRight.y = upper;
            quad.bottomLeft.y = quad.bottomRight.y = upper - r.size.height;
            // Pixel rects become fractions of the page: x 32 and width 16 on a 256-pixel page give
            // u from 0.125 to 0.1875. The smaller v goes to the upper corners, as the rect's y
            // counts from the top of the page.
            float u0 = r.origin.x / pageWidth;
            float u1 = (r.origin.x + r.size.width) / pageWidth;
            float v0 = r.origin.y / pageHeight;
            float v1 = (r.origin.y + r.size.height) / pageHeight;
            quad.topLeft.u = quad.bottomLeft.u = u0;
            quad.topRight.u = quad.bottomRight.u = u1;
            quad.topLeft.v = quad.topRight.v = v0;
            quad.bottomLeft.v = quad.bottomRight.v = v1;
            quads_.push_back(quad);
        }
        x += static_cast<float>(glyph->xAdvance);
    }
}

void LabelBMFont::layout()
{
    quads_.clear();
    std::vector<Line> lines = breakLines(decodeUTF8(text_));
    lineCount_ = static_cast<unsigned>(lines.size());
    float contentWidth = 0;
    for (const Line& line : lines) {
        contentWidth = std::max(contentWidth, line.width);
    }
    const float lineHeight = static_cast<float>(configuration_->getLineHeight());
    const float contentHeight = lineHeight * static_cast<float>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first line takes the highest top: three lines of height 20 start at 60, 40 and 20.
        placeLine(lines[i], contentHeight - lineHeight * static_cast<float>(i), contentWidth);
    }
    setContentSize(Size(contentWidth, contentHeight));
    // The rebuilt quads do not carry the label's colour until this runs.
    applyColor();
}

void LabelBMFont::applyColor()
{
    Color4B color(getColor(), getOpacity());
    for (TexturedQuad& quad : quads_) {
        quad.bottomLeft.color = quad.bottomRight.color = quad.topLeft.color = quad.topRight.color = color;
    }
}

void LabelBMFont::setColor(const Color3B& color)
{
    Node::setColor(color);
    applyColor();
}

void LabelBMFont::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    applyColor();
}

void LabelBMFont::draw(Renderer& renderer)
{
    if (!texture_ || quads_.empty() || getOpacity() == 0) {
        return;
    }
    renderer.drawQuads(texture_.get(), quads_.data(), quads_.size(), BlendFunc::alphaBlended());
}

}  // namespace engine
