// Reads arbitrary bytes as a bitmap font description and looks up every
// glyph and kerning pair it declared.
#include "engine/BitmapFontConfiguration.h"
#include "engine/Log.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::BitmapFontConfiguration* font = new engine::BitmapFontConfiguration();
    // The explicit length keeps zero bytes inside the input as part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (font->initWithText(text, "/nonexistent/fuzz.fnt")) {
        // Pairs each glyph with the one visited before it: ids 65 then 66 give lookups (0, 65) and
        // (65, 66).
        unsigned previous = 0;
        for (const auto& entry : font->glyphs()) {
            const engine::BitmapFontConfiguration::Glyph* glyph = font->glyph(entry.first);
            // A glyph must be found under its own key and carry that key as its id; the trap turns
            // a mismatch into a crash.
            if (!glyph || glyph->id != entry.first) {
                __builtin_trap();
            }
            font->kerningAmount(previous, entry.first);
            previous = entry.first;
        }
        font->getAtlasName();
    }
    font->release();
    return 0;
}
