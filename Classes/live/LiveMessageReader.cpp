/*
 * Walks a separated message from left to right with one cursor, position_, which nextText advances
 * and the other field readers share by calling it. Callers must therefore read fields in message
 * order, and each read uses up its field even when the text in it is not a number. The message is
 * held by reference, so the string has to outlive the reader.
 */
#include "Classes/live/LiveMessageReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Classes/app/PlayerName.h"
#include "Classes/app/StoreText.h"

namespace {

constexpr size_t kMaxNumberDigits = 20;

}  // namespace

LiveMessageReader::LiveMessageReader(const std::string& message, char separator)
    : message_(message), separator_(separator), position_(0) {
    nextText();
}

std::string LiveMessageReader::nextText() {
    if (position_ > message_.size()) {
        return std::string();
    }
    size_t end = message_.find(separator_, position_);
    if (end == std::string::npos) {
        end = message_.size();
    }
    std::string field = message_.substr(position_, end - position_);
    // After the last field this is size + 1, which makes later reads return empty: for "a,b" split
    // at ',' the cursor goes to 2 and then to 4, past the size of 3.
    position_ = end + 1;
    return field;
}

std::string LiveMessageReader::nextName() {
    // Malformed UTF-8 becomes U+FFFD, as everywhere text reaches a screen.
    return PlayerName::cap(StoreText::cleanForXml(nextText()));
}

int LiveMessageReader::nextInt() {
    const std::string field = nextText();
    errno = 0;
    const long value = std::strtol(field.c_str(), nullptr, 10);
    // Where long is no wider than int the comparison alone cannot see an overflow, so ERANGE is
    // checked too.
    if (value > INT_MAX || (errno == ERANGE && value > 0)) {
        return INT_MAX;
    }
    if (value < INT_MIN || (errno == ERANGE && value < 0)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int LiveMessageReader::nextIndex(int count) {
    const int value = nextInt();
    return value >= 0 && value < count ? value : 0;
}

double LiveMessageReader::nextDouble() {
    const std::string field = nextText();
    const double value = std::strtod(field.c_str(), nullptr);
    if (!std::isfinite(value)) {
        valid_ = false;
        return 0.0;
    }
    return value;
}

bool LiveMessageReader::isCanonicalNumber(const std::string& text) {
    if (text.empty() || text.size() > kMaxNumberDigits || text[0] == '0') {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}
