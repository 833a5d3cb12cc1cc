#pragma once

#include <string>
#include <vector>

// The scrambling used by the settings stores, kept in one place so that tools
// and tests can decode a save file:
// - a save file is the serialised document with every byte i XOR-ed with
//   byte (i mod 12) of the save key (the XOR is its own inverse);
// - a scrambled entry's name and text are "a" followed by every character
//   moved `shift` places along the 62-symbol alphabet; characters outside the
//   alphabet (such as a minus sign) pass unchanged, so any value reads back;
// - every scrambled key has a fixed shift from 1 to 61, derived from its name.
class StoreScrambler {
public:
    static constexpr int kKeyLength = 12;
    static constexpr int kAlphabetSize = 62;

    static const char kSaveKey[kKeyLength + 1];
    static const char kAlphabet[kAlphabetSize + 1];

    // XORs the bytes in place with the repeating save key, from the first byte on.
    static void applySaveKey(std::vector<unsigned char>& bytes);

    // The symbol `shift` places along the alphabet (one wrap either way);
    // symbols outside the alphabet are returned unchanged.
    static char convert(char symbol, int shift);
    static std::string myenc(const std::string& text, int shift);
    // Texts shorter than two characters decode to the empty text.
    static std::string mydec(const std::string& text, int shift);

    // The shift under which a scrambled key and its value are stored.
    static int shiftForKey(const std::string& key);
};
