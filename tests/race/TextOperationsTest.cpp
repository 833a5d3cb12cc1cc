/*
 * Pins down the text helpers of GameNode: comma grouping, splitting, prefix matching, lower-casing
 * and reading an angle out of a sprite text. The first four are called on the class without an
 * object; the angle reader needs an instance, and a rig whose log can be searched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/race/GameNode.h"
#include "tests/support/EngineTestRig.h"

TEST(FormatCommasTest, GroupsDigitsByThree)
{
    // -999 shows that no comma may follow the minus sign directly. LLONG_MIN has no positive
    // counterpart in long long, so an implementation that simply negates its input would overflow
    // there.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {12, "12"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {1234567, "1,234,567"},
        {-999, "-999"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(GameNode::format_commas(value), text) << value;
    }
}

TEST(FormatCommasTest, FifteenCharacterBufferHoldsTheMostNegativeInt)
{
    char buffer[GameNode::kFormatCommasSize];
    // The text takes 14 characters plus the terminator. Filling the buffer with 'x' first means
    // that the terminator must come from the call itself.
    std::memset(buffer, 'x', sizeof buffer);
    GameNode::format_commas(INT_MIN, buffer);
    EXPECT_STREQ(buffer, "-2,147,483,648");
}

TEST(FormatCommasTest, ShortBufferIsCutAndTerminated)
{
    // Six bytes hold five characters and the terminator, so the front of the number is kept and
    // the rest dropped.
    char buffer[6];
    GameNode::format_commas(LLONG_MIN, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "-9,22");
}

TEST(ComponentsSeparatedByCharTest, DropsEmptyPieces)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(GameNode::componentsSeparatedByChar(',', ",a,,b,"), (Pieces{"a", "b"}));
    EXPECT_EQ(GameNode::componentsSeparatedByChar(',', "a=1"), (Pieces{"a=1"}));
    EXPECT_EQ(GameNode::componentsSeparatedByChar(',', ""), Pieces{});
    EXPECT_EQ(GameNode::componentsSeparatedByChar(';', ";;;"), Pieces{});
}

TEST(HasPrefixTest, EmptyPrefixAlwaysMatches)
{
    // The prefix is the first argument and the text the second; a prefix longer than the text
    // fails.
    EXPECT_TRUE(GameNode::hasPrefix("", "anything"));
    EXPECT_TRUE(GameNode::hasPrefix("", ""));
    EXPECT_TRUE(GameNode::hasPrefix("goal", "goalpost"));
    EXPECT_FALSE(GameNode::hasPrefix("goalpost", "goal"));
    EXPECT_FALSE(GameNode::hasPrefix("Goal", "goal"));
}

TEST(EasyToLowerTest, OnlyAsciiCapitalsChange)
{
    EXPECT_EQ(GameNode::easytolower('A'), 'a');
    EXPECT_EQ(GameNode::easytolower('Z'), 'z');
    EXPECT_EQ(GameNode::easytolower('a'), 'a');
    // '@' and '[' are the direct neighbours of 'A' and 'Z' in ASCII, so a range wrong by one would
    // show here.
    EXPECT_EQ(GameNode::easytolower('@'), '@');
    EXPECT_EQ(GameNode::easytolower('['), '[');
}

// getAngleFromString is a member; the race layer itself is not needed.
class AngleReader : public GameNode {
public:
    AngleReader() = default;
};

TEST(GetAngleFromStringTest, ReadsTheNumberAfterPrefixAndSeparator)
{
    testing_support::EngineTestRig rig;
    engine::RefPtr<AngleReader> reader(new AngleReader());
    reader->release();
    struct Case {
        std::string text;
        float angle;
        std::string rest;
    };
    // On success the text loses its prefix and separator and is lower-cased: "boost_12.5;Tree.PNG"
    // gives 12.5 and leaves "12.5;tree.png". Without a number the result is -45 and the text stays
    // as it was.
    const Case cases[] = {
        {"boost_30;", 30, "30;"},
        {"boost_-55", -55, "-55"},
        {"boost_12.5;Tree.PNG", 12.5f, "12.5;tree.png"},
        {"boost_", -45, "boost_"},
        {"boost", -45, "boost"},
    };
    for (Case c : cases) {
        // The call rewrites its argument, so it works on a copy and c.text can still name the case
        // in a failure message.
        std::string text = c.text;
        EXPECT_FLOAT_EQ(reader->getAngleFromString(text, "Boost"), c.angle) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
    EXPECT_TRUE(rig.logged("Warning: No angle specified for BOOST"));
    EXPECT_TRUE(rig.logged("ERROR BAD SPRITE format in SVG!!   SpriteBG"));
}
