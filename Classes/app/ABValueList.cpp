#include "Classes/app/ABValueList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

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

bool ABValueList::parseInteger(const std::string& piece, int& out) {
    const size_t first = piece.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    const size_t last = piece.find_last_not_of(" \t");
    const std::string number = piece.substr(first, last - first + 1);
    const size_t digitsAt = (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (digitsAt == number.size() || number.find_first_not_of("0123456789", digitsAt) != std::string::npos) {
        return false;
    }
    errno = 0;
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ABValueList::canonicalDigits(const std::string& text, std::string& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const size_t firstNonZero = text.find_first_not_of('0');
    out = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
    return true;
}
