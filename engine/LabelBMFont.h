#pragma once

#include <string>
#include <vector>

#include "engine/BitmapFontConfiguration.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "engine/TexturedVertex.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text drawn with a bitmap font (.fnt). The text is UTF-8: invalid bytes and
// code points without a glyph are skipped; "\n" starts a new line; with a
// width set, lines wrap at spaces (a word longer than the width is broken).
// The content size comes from the font metrics alone: the widest line's
// advance by the number of lines times the line height.
class LabelBMFont : public Node {
public:
    // Null (with a log line) when the font cannot be read.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment = TextAlignment::Left);

    ~LabelBMFont() override;
    virtual bool initWithString(const std::string& text, const std::string& fntFile, float width,
                                TextAlignment alignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Wrap width in points; 0 turns wrapping off.
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    BitmapFontConfiguration* getConfiguration() const { return configuration_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    unsigned getLineCount() const { return lineCount_; }
    // One quad per drawn glyph, in the label's coordinates.
    const std::vector<TexturedQuad>& getQuads() const { return quads_; }

    void draw(Renderer& renderer) override;

    // The code points of UTF-8 text; malformed sequences, surrogates and
    // values above U+10FFFF are dropped.
    static std::u32string decodeUTF8(const std::string& text);

private:
    struct Line {
        std::u32string text;
        float width = 0;
    };

    LabelBMFont() = default;
    void layout();
    std::vector<Line> breakLines(const std::u32string& text) const;
    void wrapParagraph(const std::u32string& paragraph, std::vector<Line>& lines) const;
    float measure(const std::u32string& text) const;
    void placeLine(const Line& line, float top, float contentWidth);
    void applyColor();

    RefPtr<BitmapFontConfiguration> configuration_;
    RefPtr<Texture2D> texture_;
    std::string text_;
    float width_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    unsigned lineCount_ = 0;
    std::vector<TexturedQuad> quads_;
};

}  // namespace engine
