/*
 * Checks SVGText::leadingNumber, which reads the number at the start of a text as a float and
 * reports through its second argument whether it fits one. Most texts go through expectLikeStrtod,
 * which takes strtod as the reference; the others state the expected value themselves.
 */
#include "Classes/level/SVGText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What the reader must give for a text that starts with a number: the
// C library's reading, as a float, when it fits one.
void expectLikeStrtod(const std::string& text) {
    const double reference = std::strtod(text.c_str(), nullptr);
    // The range test runs on the double, before any rounding. 3.4028235e38 lies just above
    // FLT_MAX, so it counts as too large although a cast would round it to FLT_MAX.
    const bool fits = std::isfinite(reference) && std::fabs(reference) <= FLT_MAX;
    bool finite = false;
    const float value = SVGText::leadingNumber(text, &finite);
    EXPECT_EQ(finite, fits) << text;
    if (fits) {
        EXPECT_EQ(value, static_cast<float>(reference)) << text;
    } else {
        EXPECT_EQ(value, 0.0f) << text;
    }
}

}  // namespace

TEST(SVGTextNumberTest, ReadsNumbersAsTheCLibraryDoes) {
    const char* texts[] = {
        "12.5",   "+3",     "-.25",   "1e3",     "1E+2",   "2.e2",    ".5e",          "7px",
        "5,6",    "0x10",   "-0X1p4", "1e39",    "-1e39",  "1e400",   "1e-400",       "1e-310",
        "0.1",    "-0",     "00012",  "3.4028235e38",      "3.4028236e38",            "1.17549435e-38",
        "123456789012345678901234567890", "0.30000000000000004441", "1e+",  "9.999999999999999e22",
    };
    for (const char* text : texts) {
        expectLikeStrtod(text);
    }
}

TEST(SVGTextNumberTest, ReadsCoordinatesOfEveryScaleAsTheCLibraryDoes) {
    char text[64];
    for (int exponent = -12; exponent <= 12; ++exponent) {
        for (int mantissa = 1; mantissa < 100000; mantissa += 997) {
            // For mantissa 998 and exponent -12 this gives "998.00998e-12"; the next text is
            // "-998.6986".
            std::snprintf(text, sizeof text, "%d.%05de%d", mantissa % 1000, mantissa, exponent);
            expectLikeStrtod(text);
            std::snprintf(text, sizeof text, "-%d.%d", mantissa, mantissa * 7 + exponent + 12);
            expectLikeStrtod(text);
        }
    }
}

TEST(SVGTextNumberTest, TextsWithoutALeadingNumberGiveZero) {
    // strtod would read "inf" and "nan" as values, so these texts cannot use it as reference.
    // Having no number is not an overflow, hence finite must become true.
    const char* texts[] = {"", "abc", "-x", "+", "-", "inf", "nan", "-inf", "--1", "+-1", "e5"};
    for (const char* text : texts) {
        bool finite = false;
        EXPECT_EQ(SVGText::leadingNumber(text, &finite), 0.0f) << text;
        EXPECT_TRUE(finite) << text;
    }
}

TEST(SVGTextNumberTest, SkipsLeadingWhiteSpace) {
    bool finite = false;
    EXPECT_EQ(SVGText::leadingNumber(" \t\n 4.5", &finite), 4.5f);
    EXPECT_TRUE(finite);
}
