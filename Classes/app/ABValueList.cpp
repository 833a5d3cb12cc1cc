/*
 * Turns the text values of A/B tests into pieces, ints and plain digit strings. The methods share
 * no state; a list is cut first and each piece is then read as a number.
 */
#include "Classes/app/ABValueList.h"

#include <algorithm>
#include <climits>

std::vector<std::string> ABValueList::split(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

int ABValueList::decimalValue(const std::string& text) {
    size_t at = text.find_first_not_of(" \t\n\r\f\v");
    if (at == std::string::npos) {
        return 0;
    }
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') {
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Holding the running value at INT_MAX + 1 keeps long digit strings from overflowing long
        // long, yet lets "-2147483648" reach INT_MIN exactly; "99999999999" ends as 2147483647.
        value = std::min(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

bool ABValueList::canonicalDigits(const std::string& text, std::string& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // out is written only on success; after a false return it keeps its old content.
    const size_t firstNonZero = text.find_first_not_of('0');
    out = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
    return true;
}
