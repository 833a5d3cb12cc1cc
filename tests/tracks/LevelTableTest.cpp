/*
 * Tests the level table in three ways: the rows of the shared table against expected values, the
 * loop areas at and around their borders, and the parser with damaged input. The first two only
 * read LevelTable::shared(). The parser tests work on LevelTable objects of their own, built from
 * the built-in text with one row exchanged, so they leave the shared table alone.
 */
#include "Classes/race/LevelTable.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct LevelCase {
    unsigned number;
    unsigned world;
    const char* file;
    int scorePar;
    int timePar;
    bool setsTimePar;
    float rectWidth;
    float rectHeight;
};

class LevelTableRows : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTableRows, MatchTheLevelData) {
    const LevelCase& expected = GetParam();
    const LevelTable::Level* level = LevelTable::shared().level(expected.number);
    // ASSERT stops the test here, since the lines below would dereference a null pointer.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->number, expected.number);
    EXPECT_EQ(level->world, expected.world);
    EXPECT_EQ(level->svgFileName, expected.file);
    EXPECT_EQ(level->scorePar, expected.scorePar);
    EXPECT_EQ(level->timePar, expected.timePar);
    EXPECT_EQ(level->setsTimePar, expected.setsTimePar);
    // The float comparison can be exact because whole numbers of this size are represented without
    // rounding.
    EXPECT_EQ(level->contentRect, engine::Rect(0, 0, expected.rectWidth, expected.rectHeight));
}

INSTANTIATE_TEST_SUITE_P(Sample, LevelTableRows,
                         ::testing::Values(LevelCase{1, 1, "vorn1.svg", 6000, 60, true, 35270, 2000},
                                           LevelCase{2, 1, "vorn2.svg", 3000, 60, true, 49848, 1712},
                                           LevelCase{12, 1, "vorn12.svg", 20000, 80, true, 49848, 1712},
                                           LevelCase{14, 1, "skijumps.svg", 15000, 120, true, 49848, 1712},
                                           LevelCase{15, 1, "loops.svg", 20000, 80, false, 49848, 1712},
                                           LevelCase{16, 2, "notches-easy.svg", 35000, 90, true, 35270, 2000},
                                           LevelCase{25, 2, "airrockjumps.svg", 80000, 140, true, 49848, 1712},
                                           LevelCase{31, 3, "boostintro-2.svg", 12000, 100, true, 35270, 2000},
                                           LevelCase{45, 3, "tightandtall.svg", 100000, 160, true, 49848, 1712},
                                           LevelCase{46, 4, "boomerangairrocks.svg", 50000, 120, true, 35270, 2000},
                                           LevelCase{59, 4, "tabletops-hard.svg", 200000, 160, true, 49848, 1712},
                                           LevelCase{61, 5, "fakers.svg", 200000, 100, true, 35270, 2000},
                                           LevelCase{73, 5, "airrockjumpshard.svg", 500000, 120, true, 35270, 2000},
                                           LevelCase{75, 5, "howtocrazy.svg", 65000, 120, true, 35270, 2000}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.number);
                         });

TEST(LevelTable, EveryLevelHasItsWorldAndCameraRectangle) {
    const LevelTable& table = LevelTable::shared();
    for (unsigned n = 1; n <= LevelTable::kLevelCount; ++n) {
        const LevelTable::Level* level = table.level(n);
        ASSERT_NE(level, nullptr) << n;
        // Integer division puts 15 levels in each world: level 15 gives 14 / 15 + 1 = 1, level 16
        // gives 15 / 15 + 1 = 2 and level 75 gives 74 / 15 + 1 = 5.
        EXPECT_EQ(level->world, (n - 1) / 15 + 1) << n;
        // True for the levels with the 35270 rectangle, which are the first level of worlds 1 to 4
        // and everything from level 61 on.
        bool wideFirst = n == 1 || n == 16 || n == 31 || n == 46 || n >= 61;
        EXPECT_EQ(level->contentRect.size.width, wideFirst ? 35270 : 49848) << n;
        EXPECT_EQ(level->setsTimePar, n != 15) << n;
        if (n <= 12) {
            EXPECT_EQ(level->svgFileName, "vorn" + std::to_string(n) + ".svg");
        }
    }
}

TEST(LevelTable, NumbersOutsideTheTableHaveNoLevel) {
    EXPECT_EQ(LevelTable::shared().level(0), nullptr);
    EXPECT_EQ(LevelTable::shared().level(76), nullptr);
    // This number fits an unsigned int but would turn negative as a 32-bit signed one, so it
    // catches a range check done on a signed value.
    EXPECT_EQ(LevelTable::shared().level(4000000000u), nullptr);
}

struct LoopCase {
    unsigned level;
    float x, y;
    bool inLoop;
};

class LevelTableLoops : public ::testing::TestWithParam<LoopCase> {};

// Each case asks for one point only; the points come in pairs on both sides of a border where the
// exact limit matters.
TEST_P(LevelTableLoops, FollowTheRanges) {
    const LoopCase& c = GetParam();
    const LevelTable::Level* level = LevelTable::shared().level(c.level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->inLoopArea(engine::Point(c.x, c.y)), c.inLoop) << c.level << " " << c.x << "," << c.y;
}

// The borders themselves lie outside the area. For level 10 a height of 261 is inside and 260 is
// not, and x = 11392 and x = 12150 are both outside at height 300. Level 15 is inside at x = 2600
// and x = 44000 but not at 10000 between them, even at height 900. Levels 1 and 11 reuse a point
// inside level 10's loop to show that areas belong to one level.
INSTANTIATE_TEST_SUITE_P(Ranges, LevelTableLoops,
                         ::testing::Values(LoopCase{10, 11500, 261, true}, LoopCase{10, 11500, 260, false},
                                           LoopCase{10, 11392, 300, false}, LoopCase{10, 12150, 300, false},
                                           LoopCase{12, 19000, -50, true}, LoopCase{12, 19927, 0, false},
                                           LoopCase{15, 2600, 241, true}, LoopCase{15, 2600, 239, false},
                                           LoopCase{15, 44000, 253, true}, LoopCase{15, 10000, 900, false},
                                           LoopCase{23, 1500, 0, true}, LoopCase{23, 18200, 0, true},
                                           LoopCase{32, 29300, 0, true}, LoopCase{57, 23600, 0, true},
                                           LoopCase{68, 34000, 221, true}, LoopCase{68, 34000, 219, false},
                                           LoopCase{1, 11500, 261, false}, LoopCase{11, 11500, 261, false}));

TEST(LevelTable, BuiltInTableIsTheGeneratorsFile) {
    // Binary mode keeps line ends untranslated, so the comparison below is byte for byte and a
    // changed line ending also fails.
    std::ifstream file(std::string(VORN_SOURCE_DIR) + "/tools/tracks/levels.csv", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), LevelTable::builtInText())
        << "run tools/tracks/embed_level_table.py after changing levels.csv";
}

// Holds the built-in table as separate rows, so that a test can damage one row while the others
// stay valid. A rejected table can then be blamed on that row.
class LevelTableParse : public ::testing::Test {
protected:
    void SetUp() override {
        // The log switch is global to the process, so TearDown has to turn it on again for the
        // tests that follow.
        engine::setLogToStderr(false);
        std::istringstream lines(LevelTable::builtInText());
        std::string line;
        while (std::getline(lines, line)) rows.push_back(line);
    }
    void TearDown() override { engine::setLogToStderr(true); }

    // getline removed the line breaks, so each row gets one back here. A row index past the end
    // replaces nothing and returns the table unchanged.
    std::string tableWith(size_t row, const std::string& replacement) const {
        std::string text;
        for (size_t i = 0; i < rows.size(); ++i) text += (i == row ? replacement : rows[i]) + "\n";
        return text;
    }

    std::vector<std::string> rows;  // header first, then level 1 at index 1
};

TEST_F(LevelTableParse, RejectsMalformedRows) {
    const char* const badRows[] = {
        "1,1,vorn1.svg,6000,60,1,0,0,35270",                // fields missing
        "0,1,vorn1.svg,6000,60,1,0,0,35270,2000,",          // level number below the table
        "76,1,vorn1.svg,6000,60,1,0,0,35270,2000,",         // and above it
        "2,1,vorn2.svg,3000,60,1,0,0,49848,1712,",          // level 2 twice, level 1 missing
        "1,1,vorn1.svg,6k,60,1,0,0,35270,2000,",            // not a number
        "1,1,../vorn1.svg,6000,60,1,0,0,35270,2000,",       // leaves the content folder
        "1,1,vorn1.txt,6000,60,1,0,0,35270,2000,",          // not a track drawing
        "1,1,vorn1.svg,6000,60,2,0,0,35270,2000,",          // flag out of range
        "1,1,vorn1.svg,6000,60,1,0,0,35270,nan,",           // not finite
        "1,1,vorn1.svg,6000,60,1,0,0,35270,2000,11392:12150", // loop without its height field
    };
    for (const char* row : badRows) {
        // A fresh table per row means that level(1) can only be non-null if the failed parse
        // stored something.
        LevelTable table;
        EXPECT_FALSE(table.parse(tableWith(1, row))) << row;
        EXPECT_EQ(table.level(1), nullptr) << row;
    }
}

TEST_F(LevelTableParse, KeepsTheOldTableWhenANewOneFails) {
    LevelTable table;
    ASSERT_TRUE(table.parse(LevelTable::builtInText()));
    // The header alone is a table without levels, which must be refused. Level 75 is looked up
    // afterwards because parse may not clear or overwrite the stored rows before the new text has
    // been accepted.
    EXPECT_FALSE(table.parse(rows[0] + "\n"));
    ASSERT_NE(table.level(75), nullptr);
    EXPECT_EQ(table.level(75)->svgFileName, "howtocrazy.svg");
}

TEST_F(LevelTableParse, AcceptsWindowsLineEnds) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    LevelTable table;
    ASSERT_TRUE(table.parse(text));
    // Level 10 has a loop, and the loop field is the last one in a row, directly before the
    // carriage return. Finding exactly one loop shows that the extra character does not spoil that
    // field.
    EXPECT_EQ(table.level(10)->loops.size(), 1u);
}

}  // namespace
