/*
 * Checks how comma-separated texts become game settings and shop tables. The first tests call the
 * ABValueList parsers directly; the others pass a text to the facade and then look at the
 * application's values, the static VornShopTables, the cached text and the log. The three setters
 * treat a wrong number of values differently: race cost and level locking take what fits, while
 * shop pricing takes the whole list or none of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/ABValueList.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/VornShopTables.h"
#include "tests/facade/FacadeFixture.h"

namespace {

// Builds a run of consecutive numbers, so a value found in a table shows which position it came
// from: numbers(3, 5) gives "5,6,7".
std::string numbers(int count, int first) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::to_string(first + i);
    }
    return text;
}

TEST(ABValueListTest, EveryPieceIsReadAsItsDecimalValue) {
    // Reading skips leading blanks, takes an optional sign and stops at the first character that
    // is no digit, so "1 2" gives 1 and "a12" gives 0. Values outside the int range stick at its
    // ends. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal.
    struct Case {
        const char* piece;
        int value;
    } cases[] = {{"12", 12},          {" -7 ", -7},        {"+3", 3},           {"0042", 42},
                 {"", 0},             {" ", 0},            {"-", 0},            {"abc", 0},
                 {"1.5", 1},          {"12a", 12},         {"a12", 0},          {"1 2", 1},
                 {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"-2147483649", -2147483647 - 1},
                 {"99999999999999999999", 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(ABValueList::decimalValue(c.piece), c.value) << c.piece;
    }
}

TEST(ABValueListTest, SplitKeepsEmptyPieces) {
    // A trailing comma yields a last empty piece, and an empty text yields one empty piece rather
    // than an empty list.
    EXPECT_EQ(ABValueList::split("1,,2,"), (std::vector<std::string>{"1", "", "2", ""}));
    EXPECT_EQ(ABValueList::split(""), std::vector<std::string>{""});
}

TEST(ABValueListTest, CanonicalDigits) {
    // Leading zeros go, but a lone zero remains. The result is text, so 15 digits survive although
    // they exceed an int. Signs, blanks and exponents are refused.
    struct Case {
        const char* text;
        bool ok;
        const char* digits;
    } cases[] = {{"0042", true, "42"}, {"000", true, "0"}, {"123456789012345", true, "123456789012345"},
                 {"", false, ""},      {"-4", false, ""},  {"4 ", false, ""},
                 {"x1", false, ""},    {"1e5", false, ""}};
    for (const Case& c : cases) {
        std::string digits;
        EXPECT_EQ(ABValueList::canonicalDigits(c.text, digits), c.ok) << c.text;
        // The output is compared only on success; its content after a refusal is left open.
        if (c.ok) {
            EXPECT_EQ(digits, c.digits) << c.text;
        }
    }
}

using RaceCostWinTest = FacadeFixture;

TEST_F(RaceCostWinTest, ValuesInRangeOnly) {
    // The 4 set here must survive, because 11 is out of range for the second position. The other
    // two positions are still applied, and the refused value is logged too.
    app().setCashForWin(4);
    facade.abSetRaceCostWin("3,11,6");
    EXPECT_EQ(app().getRaceCost(), 3);
    EXPECT_EQ(app().getCashForWin(), 4);
    EXPECT_EQ(app().getIAPView(), 6);
    EXPECT_EQ(app().getIAPViewCache(), "3,11,6");
    EXPECT_TRUE(logged("parse val 11"));
}

TEST_F(RaceCostWinTest, ShortLongAndNonNumericLists) {
    app().setRaceCost(9);
    app().setCashForWin(9);
    app().setIAPView(9);
    facade.abSetRaceCostWin("x,2");
    EXPECT_EQ(app().getRaceCost(), 0) << "a piece that is no number reads 0";
    EXPECT_TRUE(logged("parse val 0"));
    EXPECT_EQ(app().getCashForWin(), 2);
    // The list had two pieces, so the third setting keeps its earlier 9.
    EXPECT_EQ(app().getIAPView(), 9);

    facade.abSetRaceCostWin("1,2,3,4,5");
    EXPECT_EQ(app().getIAPView(), 3);
    EXPECT_FALSE(logged("parse val 4"));
}

TEST_F(RaceCostWinTest, ZeroAndOverlongTextsAreIgnored) {
    app().setIAPViewCache("keep");
    facade.abSetRaceCostWin("0");
    // This text is 202 characters long. Had it been applied, the race cost would be 1 and the
    // cache would no longer hold "keep".
    facade.abSetRaceCostWin("1," + std::string(200, '1'));
    EXPECT_EQ(app().getIAPViewCache(), "keep");
    EXPECT_EQ(app().getRaceCost(), 0);
}

using ShopPricingTest = FacadeFixture;

TEST_F(ShopPricingTest, FiftyEightValuesFillTheFourTablesInOrder) {
    // The 58 values split into 19 cars, 18 wheels, 9 drivers and 12 fires. Position i holds 1000 +
    // i, so the wheels start at 1019, the drivers at 1037 and the fires at 1046.
    facade.abSetShopPricing(numbers(58, 1000));
    EXPECT_EQ(VornShopTables::vornCarCosts[0], 1000);
    EXPECT_EQ(VornShopTables::vornCarCosts[18], 1018);
    EXPECT_EQ(VornShopTables::vornWheelCosts[0], 1019);
    EXPECT_EQ(VornShopTables::vornWheelCosts[17], 1036);
    EXPECT_EQ(VornShopTables::vornDriverCosts[0], 1037);
    EXPECT_EQ(VornShopTables::vornDriverCosts[8], 1045);
    EXPECT_EQ(VornShopTables::vornFireCosts[0], 1046);
    EXPECT_EQ(VornShopTables::vornFireCosts[11], 1057);
    EXPECT_TRUE(logged("Shop Price count check parsed=58,  need = 58"));
    EXPECT_TRUE(logged("price parse val 1057"));
}

TEST_F(ShopPricingTest, EmptyPiecesAreNotCounted) {
    // The stray commas stand before, between and after 29 + 29 numbers. Dropping the empty pieces
    // leaves 58 values without gaps, so the last one lands in the last fire slot.
    facade.abSetShopPricing(",," + numbers(29, 1) + ",," + numbers(29, 30) + ",");
    EXPECT_EQ(VornShopTables::vornCarCosts[0], 1);
    EXPECT_EQ(VornShopTables::vornFireCosts[11], 58);
}

TEST_F(ShopPricingTest, WrongCountsChangeNoPrice) {
    // The prices are read beforehand because the check is for no change, not for a particular
    // value.
    const int car = VornShopTables::vornCarCosts[0];
    const int fire = VornShopTables::vornFireCosts[11];
    for (const std::string& text : {numbers(57, 1), numbers(59, 1)}) {
        facade.abSetShopPricing(text);
        EXPECT_EQ(VornShopTables::vornCarCosts[0], car) << text;
        EXPECT_EQ(VornShopTables::vornFireCosts[11], fire) << text;
    }
    EXPECT_TRUE(logged("Shop Price count check parsed=57,  need = 58"));
    EXPECT_TRUE(logged("Shop Price count check parsed=59,  need = 58"));
    // The text is cached even though its count was refused.
    EXPECT_EQ(app().getPricingCache(), numbers(59, 1));
}

TEST_F(ShopPricingTest, PiecesThatAreNoWholeNumbersCountAsTheirDecimalReading) {
    // 1 + 56 + 1 pieces make 58: "cheap" reads 0 but still counts, unlike an empty piece.
    facade.abSetShopPricing("1.5," + numbers(56, 2) + ",cheap");
    EXPECT_EQ(VornShopTables::vornCarCosts[0], 1);
    EXPECT_EQ(VornShopTables::vornCarCosts[1], 2);
    EXPECT_EQ(VornShopTables::vornFireCosts[11], 0);
    EXPECT_TRUE(logged("price parse val 0"));
}

TEST_F(ShopPricingTest, ZeroIsNotEvenLogged) {
    facade.abSetShopPricing("0");
    EXPECT_TRUE(app().getPricingCache().empty());
    // Searches for the bare prefix, so a count line with any numbers in it would fail the test.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("Shop Price"), std::string::npos);
}

using LevelLockingTest = FacadeFixture;

TEST_F(LevelLockingTest, ValuesGoToTheCarTableInOrder) {
    facade.abSetLevelLocking(numbers(19, 1));
    for (int i = 0; i < VornShopTables::kCarCount; ++i) EXPECT_EQ(VornShopTables::carLevelsUnlocked[i], i + 1);
    EXPECT_EQ(app().getLevelLockCache(), numbers(19, 1));
    EXPECT_TRUE(logged("parse level lock val 19"));
}

TEST_F(LevelLockingTest, LongListsStopAtTheTableEnd) {
    // Unlike pricing, a list that is too long is accepted: slot 18 gets 100 + 18 = 118, and 119 is
    // not even parsed.
    facade.abSetLevelLocking(numbers(40, 100));
    EXPECT_EQ(VornShopTables::carLevelsUnlocked[18], 118);
    EXPECT_FALSE(logged("parse level lock val 119"));
    EXPECT_TRUE(logged("level locking: 40 values, the first 19 used"));
}

TEST_F(LevelLockingTest, ShortListsLeaveTheRestAndNonNumbersReadZero) {
    // Saved first, since a list of three must leave the fourth slot as it was.
    const int fourth = VornShopTables::carLevelsUnlocked[3];
    facade.abSetLevelLocking("7,x,9");
    EXPECT_EQ(VornShopTables::carLevelsUnlocked[0], 7);
    EXPECT_EQ(VornShopTables::carLevelsUnlocked[1], 0) << "\"x\" reads 0";
    EXPECT_EQ(VornShopTables::carLevelsUnlocked[2], 9);
    EXPECT_EQ(VornShopTables::carLevelsUnlocked[3], fourth);
}

TEST_F(LevelLockingTest, ZeroAndOverlongTextsAreIgnored) {
    const int first = VornShopTables::carLevelsUnlocked[0];
    facade.abSetLevelLocking("0");
    facade.abSetLevelLocking("5," + std::string(1100, '1'));
    EXPECT_EQ(VornShopTables::carLevelsUnlocked[0], first);
    EXPECT_TRUE(app().getLevelLockCache().empty());
}

}  // namespace
