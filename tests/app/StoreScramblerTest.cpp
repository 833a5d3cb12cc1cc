/*
 * Checks the two scrambling schemes used for saves. One shifts letters and digits along a
 * 62-character alphabet, with a shift that can be derived from an entry's key; the other runs a
 * fixed key over the bytes of a whole file. Both must be exactly reversible, or saved values would
 * be lost.
 */
#include "Classes/app/StoreScrambler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

TEST(StoreScramblerTest, AlphabetHoldsTheDigitsAndBothCasesOnce) {
    const std::string alphabet = StoreScrambler::kAlphabet;
    // Size 62, no duplicates and letters or digits throughout leave just one possible set: ten
    // digits and 26 letters in each case.
    ASSERT_EQ(alphabet.size(), 62u);
    EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()).size(), 62u);
    for (char c : alphabet) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    }
    EXPECT_EQ(std::strlen(StoreScrambler::kSaveKey), 12u);
}

TEST(StoreScramblerTest, ConvertWrapsOnceEitherWay) {
    const char* alphabet = StoreScrambler::kAlphabet;
    EXPECT_EQ(StoreScrambler::convert(alphabet[61], 1), alphabet[0]);
    EXPECT_EQ(StoreScrambler::convert(alphabet[0], -1), alphabet[61]);
    // 10 + 61 is 71, and taking off 62 once gives 9. One wrap is enough because shifts stay within
    // 61 either way.
    EXPECT_EQ(StoreScrambler::convert(alphabet[10], 61), alphabet[9]);
    // Characters outside the alphabet pass unchanged, which lets minus signs survive.
    EXPECT_EQ(StoreScrambler::convert('-', 17), '-');
}

TEST(StoreScramblerTest, EncodeAddsALeadingAAndDecodeUndoesIt) {
    // Covers each shift that changes the text: 0 and 62 would map every character to itself.
    for (int shift = 1; shift <= 61; ++shift) {
        const std::string encoded = StoreScrambler::myenc("42", shift);
        ASSERT_EQ(encoded.size(), 3u);
        EXPECT_EQ(encoded[0], 'a');
        EXPECT_EQ(StoreScrambler::mydec(encoded, shift), "42");
    }
    EXPECT_EQ(StoreScrambler::mydec("a", 5), "");
    EXPECT_EQ(StoreScrambler::mydec("", 5), "");
}

TEST(StoreScramblerTest, ValuesOutsideTheAlphabetSurvive) {
    const char* values[] = {"-2147483648", "2147483647", "true", "false", "-1", "0"};
    for (const char* value : values) {
        EXPECT_EQ(StoreScrambler::mydec(StoreScrambler::myenc(value, 23), 23), value);
    }
}

TEST(StoreScramblerTest, SaveKeyIsItsOwnInverseOverEveryByte) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 256 * 3; ++i) {
        bytes.push_back(static_cast<unsigned char>(i));
    }
    std::vector<unsigned char> scrambled = bytes;
    StoreScrambler::applySaveKey(scrambled);
    // Without this check a function that did nothing would pass the round trip.
    EXPECT_NE(scrambled, bytes);
    StoreScrambler::applySaveKey(scrambled);
    EXPECT_EQ(scrambled, bytes);
}

TEST(StoreScramblerTest, ShiftsStayInRangeAndDifferBetweenKeys) {
    std::set<int> shifts;
    const char* keys[] = {"systemErrorCode1", "systemErrorCode2", "systemErrorCode3", "xmlenc", "stingers", "supers"};
    for (const char* key : keys) {
        const int shift = StoreScrambler::shiftForKey(key);
        EXPECT_GE(shift, 1);
        EXPECT_LE(shift, 61);
        // The shift has to be the same on each call, since an entry written with it is looked up
        // with it later.
        EXPECT_EQ(shift, StoreScrambler::shiftForKey(key));
        shifts.insert(shift);
    }
    // Shifts may collide between keys; at least four different ones among the six are enough.
    EXPECT_GT(shifts.size(), 3u);
}
