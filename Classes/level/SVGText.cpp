/*
 * Cuts attribute text into pieces and reads numbers from them. The helpers share no state and
 * report bad input through return values or a flag instead of throwing, so a caller decides
 * whether a malformed piece spoils the whole attribute. Number reading checks the first
 * characters, parses as a double and only then narrows to float.
 */
#include "Classes/level/SVGText.h"

#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>

std::vector<std::string> SVGText::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. "a,,b" gives "a" and "b", and
    // empty text gives no pieces.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

// Later separators stay in the value: "a:b:c" split at ':' gives "a" and "b:c". Without a
// separator both outputs keep their old contents.
bool SVGText::keyValue(const std::string& piece, char separator, std::string& key, std::string& value) {
    const size_t at = piece.find(separator);
    if (at == std::string::npos) {
        return false;
    }
    key = piece.substr(0, at);
    value = piece.substr(at + 1);
    return true;
}

namespace {

// The number strtod reads at `begin`. Plain decimals, by far the most
// common, take the faster from_chars, which rounds the same way; hex
// numbers and values out of a double's range are left to strtod.
double parseDecimal(const char* begin, const char* end) {
    const char* digits = begin + (*begin == '+' || *begin == '-' ? 1 : 0);
    // from_chars would accept "0x10" as a plain 0 and stop at the x, so hex has to be caught
    // beforehand.
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (!hex) {
        double value = 0;
        // from_chars takes a minus sign but no plus sign.
        const std::from_chars_result result = std::from_chars(*begin == '+' ? begin + 1 : begin, end, value);
        if (result.ec == std::errc()) {
            return value;
        }
    }
    return std::strtod(begin, nullptr);
}

}  // namespace

float SVGText::leadingNumber(const std::string& text, bool* finite) {
    if (finite) {
        *finite = true;
    }
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    const char first = start < text.size() ? text[start] : '\0';
    const char second = start + 1 < text.size() ? text[start + 1] : '\0';
    const bool signedStart = (first == '-' || first == '+') && (std::isdigit(static_cast<unsigned char>(second)) || second == '.');
    if (!std::isdigit(static_cast<unsigned char>(first)) && first != '.' && !signedStart) {
        return 0;
    }
    const double value = parseDecimal(text.c_str() + start, text.c_str() + text.size());
    // The range test comes before the cast because 1e39 is finite as a double but does not fit a
    // float.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
        if (finite) {
            *finite = false;
        }
        return 0;
    }
    return static_cast<float>(value);
}

std::string SVGText::lowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool SVGText::hasPrefix(const std::string& text, const std::string& prefix) {
    // compare shortens the range when text is shorter than prefix, so short text simply fails to
    // match.
    return text.compare(0, prefix.size(), prefix) == 0;
}
