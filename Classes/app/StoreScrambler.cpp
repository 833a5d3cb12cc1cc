/*
 * Applies two separate reversible layers: a repeating XOR over a whole file, and a shift along a
 * fixed alphabet for single texts. Encoding and decoding share convert with opposite signs, so
 * both need the same shift, which shiftForKey can work out again from the plain name. Changing the
 * key, the alphabet or the hash makes existing saves unreadable.
 */
#include "Classes/app/StoreScrambler.h"

#include <array>
#include <cstdint>

const char StoreScrambler::kSaveKey[kKeyLength + 1] = "q7Vr!m2Kx#Pe";
const char StoreScrambler::kAlphabet[kAlphabetSize + 1] =
    "DdcX95kgLBCuAFhiftV7YsHOp4o0xqZe6KEnwQ2abJyRWMrUj3NPGlmS1zIvT8";

namespace {

// Position of each byte value in the alphabet, or -1.
std::array<int, 256> buildReverseIndex() {
    std::array<int, 256> index;
    index.fill(-1);
    for (int i = 0; i < StoreScrambler::kAlphabetSize; ++i) {
        index[static_cast<unsigned char>(StoreScrambler::kAlphabet[i])] = i;
    }
    return index;
}

const std::array<int, 256>& reverseIndex() {
    static const std::array<int, 256> index = buildReverseIndex();
    return index;
}

}  // namespace

void StoreScrambler::applySaveKey(std::vector<unsigned char>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= static_cast<unsigned char>(kSaveKey[i % kKeyLength]);
    }
}

char StoreScrambler::convert(char symbol, int shift) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    const int position = reverseIndex()[static_cast<unsigned char>(symbol)];
    if (position < 0) {
        return symbol;
    }
    // One correction is enough for shifts up to 62 either way. With shift 5, "8" at position 61
    // moves to 66 and wraps to 4, which is "9"; decoding takes 4 to -1 and back to 61.
    int moved = position + shift;
    if (moved >= kAlphabetSize) {
        moved -= kAlphabetSize;
    } else if (moved < 0) {
        moved += kAlphabetSize;
    }
    return kAlphabet[moved];
}

std::string StoreScrambler::myenc(const std::string& text, int shift) {
    std::string out = "a";
    out.reserve(text.size() + 1);
    for (char c : text) {
        out.push_back(convert(c, shift));
    }
    return out;
}

std::string StoreScrambler::mydec(const std::string& text, int shift) {
    std::string out;
    if (text.size() < 2) {
        return out;
    }
    out.reserve(text.size() - 1);
    for (size_t i = 1; i < text.size(); ++i) {
        out.push_back(convert(text[i], -shift));
    }
    return out;
}

int StoreScrambler::shiftForKey(const std::string& key) {
    // FNV-1a over the name, folded into 1..61.
    uint32_t hash = 2166136261u;
    for (char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The remainder is 0 to 60, so adding 1 rules out shift 0, which would leave text readable.
    return 1 + static_cast<int>(hash % (kAlphabetSize - 1));
}
