#pragma once

#include <string>

namespace host {

// Conversion between the game's UTF-8 texts and the UTF-16 of Java strings,
// so every Unicode character (emoji included) survives both ways. Malformed
// input (bad UTF-8 bytes, unpaired surrogates) becomes U+FFFD.
class Utf16Text {
public:
    static std::u16string fromUtf8(const std::string& text);
    static std::string toUtf8(const std::u16string& text);
    static std::string toUtf8(const char16_t* units, size_t length);
};

}  // namespace host
