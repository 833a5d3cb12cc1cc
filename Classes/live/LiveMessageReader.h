#pragma once

#include <string>

// Reads the fields of a received live message one after another, as they
// stand between separators; field 0 (the type letter) is skipped. A field
// past the end reads as empty. Numbers never fail: unreadable ones read as 0
// and out-of-range integers are clamped; a time or position that is not
// finite marks the message invalid so the caller drops it.
class LiveMessageReader {
public:
    LiveMessageReader(const std::string& message, char separator);

    std::string nextText();
    // A player's name, as valid UTF-8 cut as PlayerName::cap cuts it.
    std::string nextName();
    int nextInt();
    // An integer in [0, count), else 0 (item ids: skins, cars, wheels, fires).
    int nextIndex(int count);
    double nextDouble();

    // False once a number read was not finite.
    bool valid() const { return valid_; }

    // Whether text is a channel name a peer may hand us: a positive decimal
    // number without sign, blanks or leading zeros.
    static bool isCanonicalNumber(const std::string& text);

private:
    const std::string& message_;
    char separator_;
    size_t position_;
    bool valid_ = true;
};
