/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. On the way in, decodeUtf8 moves
 * the caller's index itself, and code points above U+FFFF are split into surrogate pairs. On the
 * way out, pairs are joined again and appendUtf8 writes the bytes. Bad input is replaced where it
 * stands, so neither direction reports an error.
 */
#include "host/jni/Utf16Text.h"

namespace host {
namespace {

const char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the code point at text[i] and moves i past it; malformed input
// yields U+FFFD and skips one byte.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length: 0xE2 shifted right by 4 is 0xE, so 3
    // bytes. A stray continuation byte, or 0xF8 and above, gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    // The mask drops the length bits. For E2 82 AC it is 0x0F, leaving 2; the loop then makes 0x82
    // and finally 0x20AC, the euro sign.
    char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(next)) {
            // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: E2
            // 41 yields U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        point = (point << 6) | (next & 0x3F);
    }
    // Indexed by length, this rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return point;
}

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf16Text::fromUtf8(const std::string& text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t point = decodeUtf8(text, i);
        if (point < 0x10000) {
            out += static_cast<char16_t>(point);
        } else {
            // U+1F600 becomes 0xF600 here; its upper ten bits 0x3D give D83D and its lower ten
            // 0x200 give DE00.
            point -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (point >> 10));
            out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        }
    }
    return out;
}

std::string Utf16Text::toUtf8(const std::u16string& text) { return toUtf8(text.data(), text.size()); }

std::string Utf16Text::toUtf8(const char16_t* units, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = units[i];
        // The bounds test must come before units[i + 1] is read, as the text may end in a high
        // surrogate.
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half is already used; without this step it would be read again as unpaired
            // and add a U+FFFD.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace host
