/*
 * Both functions leave the caller's name alone and return an edited copy; the replacements in the
 * second keep the byte length.
 */
#include "Classes/app/PlayerName.h"

std::string PlayerName::cap(const std::string& name) {
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes are 10xxxxxx and are not counted, so the cut falls before the
        // 20th character's first byte.
        const bool startsCharacter = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kMaxLength) {
            return name.substr(0, i);
        }
    }
    return name;
}

std::string PlayerName::asSent(const std::string& name) {
    std::string sent = name;
    for (char& c : sent) {
        if (c == ',' || c == '@' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return sent;
}
