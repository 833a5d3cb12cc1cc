#pragma once

#include <string>
#include <vector>

// Text helpers of the track reader's attribute formats.
class SVGText {
public:
    // The pieces of `text` between separators, empty pieces dropped.
    static std::vector<std::string> split(const std::string& text, char separator);

    // Splits `piece` at its first `separator`; false when there is none.
    static bool keyValue(const std::string& piece, char separator, std::string& key, std::string& value);

    // The decimal number at the start of `text`; 0 when there is none.
    // `finite` is false for a number too large for a float or written as
    // "inf"/"nan"; the value is 0 then.
    static float leadingNumber(const std::string& text, bool* finite = nullptr);

    static std::string lowerCase(const std::string& text);
    static bool hasPrefix(const std::string& text, const std::string& prefix);
};
