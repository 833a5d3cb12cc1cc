/*
 * Makes arbitrary bytes fit for an XML document and reads integers from loosely formed text.
 * Neither function reports an error: bad input is replaced, dropped, clamped or read as 0. The
 * cleaning decodes one UTF-8 sequence at a time and decides its fate before moving on.
 */
#include "Classes/app/StoreText.h"

#include <climits>
#include <cstdint>

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

bool isXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the UTF-8 sequence starting at text[i] and its code point;
// 0 when the sequence is malformed (overlong, surrogate, out of range, cut).
size_t decodeUtf8(const std::string& text, size_t i, uint32_t& codePoint) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Checked first so that the loop below cannot read past the end of the text.
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 AF decodes to 0x2F, which is below the 0x80 a
    // two-byte sequence must reach.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string StoreText::cleanForXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = decodeUtf8(text, i, codePoint);
        // Only one byte is skipped, so a good character after a broken lead survives: E2 41 gives
        // one replacement and then "A", while a cut-off E2 82 gives two replacements.
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // A well-formed but forbidden character, such as 0x1, disappears without a replacement
        // mark.
        if (isXmlChar(codePoint)) {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

int StoreText::parseIntPrefix(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at each digit keeps the 64-bit value from overflowing however long the number
        // is. The limit is one above INT_MAX so that "-2147483648" comes out exactly; without the
        // minus sign the same digits end as INT_MAX.
        if (value > static_cast<int64_t>(INT_MAX) + 1) {
            value = static_cast<int64_t>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
