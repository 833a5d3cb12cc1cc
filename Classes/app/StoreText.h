#pragma once

#include <string>

// Text rules of the settings stores.
class StoreText {
public:
    // The text as valid UTF-8 holding only characters XML 1.0 allows:
    // malformed sequences become U+FFFD, forbidden characters are dropped.
    static std::string cleanForXml(const std::string& text);

    // The decimal value of the text's numeric prefix (leading blanks, an
    // optional sign, digits), 0 when there is none, clamped to the int range.
    static int parseIntPrefix(const std::string& text);
};
