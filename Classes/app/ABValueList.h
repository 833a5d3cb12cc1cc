#pragma once

#include <string>
#include <vector>

// The comma-separated integer lists of the host's A/B tests.
class ABValueList {
public:
    // The pieces between commas, empty ones included ("1,,2" gives three).
    static std::vector<std::string> split(const std::string& text);

    // The decimal reading of a text: leading blanks, an optional sign and
    // the digits that follow, up to the first other character ("12abc" is
    // 12, "abc" and "" are 0); held to the int range.
    static int decimalValue(const std::string& text);

    // Digits only, at least one: the decimal text without leading zeros
    // ("0042" gives "42", "000" gives "0"); false for anything else.
    static bool canonicalDigits(const std::string& text, std::string& out);
};
