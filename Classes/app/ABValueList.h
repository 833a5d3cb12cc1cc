#pragma once

#include <string>
#include <vector>

// The comma-separated integer lists of the host's A/B tests.
class ABValueList {
public:
    // The pieces between commas, empty ones included ("1,,2" gives three).
    static std::vector<std::string> split(const std::string& text);

    // A piece that is a whole decimal number within int range, optionally
    // signed and surrounded by blanks; false for anything else.
    static bool parseInteger(const std::string& piece, int& out);

    // Digits only, at least one: the decimal text without leading zeros
    // ("0042" gives "42", "000" gives "0"); false for anything else.
    static bool canonicalDigits(const std::string& text, std::string& out);
};
