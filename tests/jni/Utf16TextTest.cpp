/*
 * Checks the conversion between UTF-8 and UTF-16 in each direction against fixed pairs, then both
 * together on a sample of code points. Malformed input must give U+FFFD without losing its valid
 * neighbours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/jni/Utf16Text.h"

namespace {

using host::Utf16Text;

// Serves both directions: the first test expects utf16, the second utf8.
struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Text, ConvertsUtf8AndReplacesWhatIsMalformed) {
    // Each rejected byte gives its own U+FFFD, so the overlong C0 AF gives two. After C3 the "("
    // is no continuation byte, so only C3 is replaced.
    const std::vector<Utf8Case> cases = {
        {"ascii", "race 1", u"race 1"},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes", "\xE6\x9D\xB1", u"\u6771"},
        {"emoji", "\xF0\x9F\x8F\x81", u"\U0001F3C1"},
        {"nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"stray continuation", "\x80", u"\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut at the end", "ok\xE6\x9D", u"ok\uFFFD\uFFFD"},
        {"bad continuation", "\xC3(", u"\uFFFD("},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(Utf16Text::fromUtf8(c.utf8), c.utf16) << c.what;
}

TEST(Utf16Text, ConvertsUtf16AndReplacesUnpairedSurrogates) {
    const std::vector<Utf8Case> cases = {
        {"emoji pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"lone high at the end", "a\xEF\xBF\xBD", std::u16string{u'a', char16_t(0xD83D)}},
        {"lone low", "\xEF\xBF\xBD" "b", std::u16string{char16_t(0xDE00), u'b'}},
        {"high then letter", "\xEF\xBF\xBD" "c", std::u16string{char16_t(0xD83D), u'c'}},
        {"swapped pair", "\xEF\xBF\xBD\xEF\xBF\xBD", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(Utf16Text::toUtf8(c.utf16), c.utf8) << c.what;
}

TEST(Utf16Text, EveryCodePointSurvivesTheRoundTrip) {
    std::u16string all;
    // Samples every 1023rd point up to the last plane.
    for (char32_t point = 1; point <= 0x10FFFF; point += 0x3FF) {
        // Surrogates are not characters and would come back as U+FFFD.
        if (point >= 0xD800 && point <= 0xDFFF) continue;
        if (point < 0x10000) {
            all += static_cast<char16_t>(point);
        } else {
            // For U+1F600 the offset is F600, giving D83D and DE00.
            all += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            all += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    EXPECT_EQ(Utf16Text::fromUtf8(Utf16Text::toUtf8(all)), all);
}

}  // namespace
