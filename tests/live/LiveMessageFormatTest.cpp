/*
 * Pins down the text format of live messages from both ends. The first half compares built
 * messages with their exact text, including how separators inside names are replaced and what
 * happens when a message grows too long. The second half feeds text to the reader, which skips the
 * leading letter and then hands out one field per call, replacing bad values by usable ones or
 * marking the message invalid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/app/PlayerName.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/LiveMessageReader.h"

namespace {

using F = LiveMessageFormat;

// One row of a table: the label printed on failure, the message as built and the text it must
// equal.
struct BuiltCase {
    const char* name;
    std::string built;
    const char* expected;
};

// Fixes the field order and number format that the receiving side depends on. Times carry six
// decimals, so 57.3 is sent as 57.300000. Chat is separated by @ instead of commas, which lets a
// chat text keep its commas. In a friend room the join gets the full name as an extra last field.
// A missile names the sender and then the target, with 1 as last field for a stinger.
TEST(LiveMessageFormat, EveryMessageHasItsExactText) {
    const BuiltCase cases[] = {
        {"lobby number", F::lobbyRand(1005, 42), "r, 1005, 42"},
        {"join", F::join("uuid-a", 2, "Ann", 3, 12, 5, 2500, 7, false, "Ann Lee"), "j,3,uuid-a,2,Ann,3,12,5,2500,7"},
        {"join in a friend room", F::join("uuid-a", 2, "Ann", 3, 12, 5, 2500, 7, true, "Ann Lee"),
         "j,3,uuid-a,2,Ann,3,12,5,2500,7,Ann Lee"},
        {"ready", F::ready(2, 1005.5), "l,2,1005.500000"},
        {"start", F::startGame(1012.25), "s,1012.250000"},
        {"level", F::loadLevel(7), "z,7"},
        {"finish", F::endGame(3, 57.3), "f,3,57.300000"},
        {"gave up", F::endGame(3, 999), "f,3,999.000000"},
        {"world", F::world("100200300", "Ann Lee", 2500, 3, "Ann"), "w,100200300,Ann Lee,2500,3,Ann"},
        {"world reply", F::worldReply("100200300", "Ann Lee", 2500, 3), "y,100200300,Ann Lee,2500,3"},
        {"world chat", F::chat(false, "Ann", 2500, 3, "hi all"), "c@3@Ann@2500@3@hi all"},
        {"race chat", F::chat(true, "Ann", 2500, 3, "gg"), "b@3@Ann@2500@3@gg"},
        {"report", F::report("Bob", "Ann", 2500), "e,3,Bob,Ann,2500"},
        {"invite", F::invite("111", "222", "Ann Lee"), "i,111,222,Ann Lee"},
        {"challenge", F::revengeInvite("Bob", 98765, "Ann"), "m,Bob,98765,Ann"},
        {"busy", F::declinedBusy("98765", "Bob", 60), "d,3,98765,Bob,0,60"},
        {"rejected", F::declinedRejected("98765", "Bob"), "d,3,98765,Bob,1"},
        {"nuke", F::weapon(2, 4), "a,3,2,4"},
        {"missile", F::missile(2, 3, false), "a,3,1,2,3,0"},
        {"stinger", F::missile(2, 2, true), "a,3,1,2,2,1"},
    };
    for (const BuiltCase& c : cases) {
        EXPECT_EQ(c.built, c.expected) << c.name;
    }
}

// Names and texts holding both separators and line breaks: every message
// keeps its fields, one line, and every name reads the same in each.
TEST(LiveMessageFormat, NamesAndTextsNeverAddOrSplitFields) {
    // Holds a comma, an @, a line feed and a carriage return; each becomes one space. Names lose
    // both separators in every message, even where just one of them would split a field, so the
    // same player reads the same in a join and in a chat line. A chat text keeps its comma:
    // "hi@you,\nall" becomes "hi you, all".
    const std::string name = "A,n@n\nL\re";
    const std::string sent = "A n n L e";
    const BuiltCase cases[] = {
        {"join", F::join("uuid,a", 2, name, 3, 12, 5, 2500, 7, true, name),
         "j,3,uuid a,2,A n n L e,3,12,5,2500,7,A n n L e"},
        {"world", F::world("1,2", name, 2500, 3, name), "w,1 2,A n n L e,2500,3,A n n L e"},
        {"world reply", F::worldReply("100", name, 2500, 3), "y,100,A n n L e,2500,3"},
        {"world chat", F::chat(false, name, 2500, 3, "hi@you,\nall"), "c@3@A n n L e@2500@3@hi you, all"},
        {"race chat", F::chat(true, name, 2500, 3, "g\rg"), "b@3@A n n L e@2500@3@g g"},
        {"report", F::report(name, name, 2500), "e,3,A n n L e,A n n L e,2500"},
        {"invite", F::invite("111", "222", name), "i,111,222,A n n L e"},
        {"challenge", F::revengeInvite(name, 98765, name), "m,A n n L e,98765,A n n L e"},
        {"busy", F::declinedBusy("98765", name, 60), "d,3,98765,A n n L e,0,60"},
        {"rejected", F::declinedRejected("98,765", name), "d,3,98 765,A n n L e,1"},
    };
    for (const BuiltCase& c : cases) {
        EXPECT_EQ(c.built, c.expected) << c.name;
    }
    EXPECT_EQ(PlayerName::asSent(name), sent);
}

// An oversized name is not shortened here: the builder returns an empty string, which the caller
// has to take as "nothing to send". Chat texts are treated differently, as the next test shows.
TEST(LiveMessageFormat, AMessageThatWouldNotFitIsNotBuilt) {
    const std::string longName(300, 'n');
    EXPECT_EQ(F::join("uuid-a", 2, longName, 0, 0, 0, 0, 0, false, ""), "");
    EXPECT_EQ(F::world("1", longName, 0, 0, "Ann"), "");
}

TEST(LiveMessageFormat, ALongChatTextIsCutToFitWithoutSplittingACharacter) {
    std::string text;
    // 400 bytes in all, sent behind a prefix of 15 bytes.
    for (int i = 0; i < 200; ++i) text += "\xC3\xA9";  // é, two bytes
    const std::string message = F::chat(false, "Ann", 2500, 3, text);
    ASSERT_LE(message.size(), F::kMaxLength);
    EXPECT_EQ(message.rfind("c@3@Ann@2500@3@", 0), 0u);
    // At most one byte may stay unused, which happens when the room left is odd and half a
    // character would be needed to fill it.
    EXPECT_GE(message.size(), F::kMaxLength - 1);
    const std::string cut = message.substr(std::string("c@3@Ann@2500@3@").size());
    // An even number of bytes means that the last two-byte character is whole.
    EXPECT_EQ(cut.size() % 2, 0u);
}

struct IntCase {
    const char* field;
    int expected;
};

// Text without a leading number reads as 0, trailing letters are ignored, and a value beyond the
// int range stops at INT_MAX or INT_MIN. Even 24 digits, too many for a 64-bit integer, end at
// INT_MAX.
TEST(LiveMessageReader, IntegersNeverFailAndAreClamped) {
    const IntCase cases[] = {
        {"42", 42},         {" 42", 42},        {"-7", -7},           {"12abc", 12},
        {"abc", 0},         {"", 0},            {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"999999999999999999999999", INT_MAX},
    };
    for (const IntCase& c : cases) {
        const std::string message = std::string("x,") + c.field;
        LiveMessageReader reader(message, ',');
        EXPECT_EQ(reader.nextInt(), c.expected) << c.field;
    }
}

// An index out of range becomes 0 and not the nearest valid one: 25 in a table of 19 gives 0,
// while 18, its last index, stays 18. A negative index gives 0 as well, so the result can be used
// to look up a table directly.
TEST(LiveMessageReader, IndexesOutsideTheirTableReadAsZero) {
    const std::string message = "j,25,-3,18,17,8";
    LiveMessageReader reader(message, ',');
    EXPECT_EQ(reader.nextIndex(19), 0);
    EXPECT_EQ(reader.nextIndex(18), 0);
    EXPECT_EQ(reader.nextIndex(19), 18);
    EXPECT_EQ(reader.nextIndex(18), 17);
    EXPECT_EQ(reader.nextIndex(9), 8);
}

// Reading a bad number does not stop the reader; it clears the flag that valid returns, so a
// caller must check it after reading the numbers. 1e999 is written as a plain number but overflows
// a double to infinity.
TEST(LiveMessageReader, NonFiniteNumbersMarkTheMessageInvalid) {
    for (const char* field : {"nan", "inf", "-inf", "1e999", "NAN"}) {
        const std::string message = std::string("f,2,") + field;
        LiveMessageReader reader(message, ',');
        reader.nextInt();
        reader.nextDouble();
        EXPECT_FALSE(reader.valid()) << field;
    }
    const std::string finite = "f,2,57.3";
    LiveMessageReader reader(finite, ',');
    reader.nextInt();
    EXPECT_DOUBLE_EQ(reader.nextDouble(), 57.3);
    EXPECT_TRUE(reader.valid());
}

TEST(LiveMessageReader, FieldsEndAtTheSeparatorAndMissingOnesAreEmpty) {
    const std::string message = "c@3@Ann@250@9@hello@more";
    LiveMessageReader reader(message, '@');
    EXPECT_EQ(reader.nextInt(), 3);
    EXPECT_EQ(reader.nextText(), "Ann");
    EXPECT_EQ(reader.nextInt(), 250);
    // 9 is one past the end of a table of nine, so it reads as 0.
    EXPECT_EQ(reader.nextIndex(9), 0);
    EXPECT_EQ(reader.nextText(), "hello");
    EXPECT_EQ(reader.nextText(), "more");
    // Reading past the last field is allowed and gives an empty text or 0.
    EXPECT_EQ(reader.nextText(), "");
    EXPECT_EQ(reader.nextInt(), 0);
}

TEST(LiveMessageReader, NamesAreCutToWhatAScreenShows) {
    EXPECT_EQ(PlayerName::cap("Ann"), "Ann");
    EXPECT_EQ(PlayerName::cap(std::string(25, 'x')), std::string(19, 'x'));
    std::string accented;
    for (int i = 0; i < 25; ++i) accented += "\xC3\xA9";
    // The limit is 19 characters, not bytes: 19 accented letters take 38 bytes.
    EXPECT_EQ(PlayerName::cap(accented), accented.substr(0, 38));
}

TEST(LiveMessageReader, ReceivedNamesAreValidUtf8) {
    // Each invalid byte turns into the replacement character EF BF BD, so the two bytes of a cut
    // sequence give two of them. Repair comes before the cut to 19 characters: "Bo", one
    // replacement and 16 letters make 19. Some literals are split in two because a hex escape
    // would otherwise swallow the following "e" or "b".
    const struct {
        const char* name;
        std::string message, expected;
    } cases[] = {
        {"plain and accented", "m,Ann,1,Ren\xC3\xA9" "e \xE2\x82\xAC", "Ren\xC3\xA9" "e \xE2\x82\xAC"},
        {"a stray byte", "m,Ann,1,Bo\xFF" "b", "Bo\xEF\xBF\xBD" "b"},
        {"a cut sequence, byte by byte", "m,Ann,1,Bo\xE2\x82", "Bo\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"made valid, then cut", "m,Ann,1,Bo\xFF" + std::string(30, 'b'), "Bo\xEF\xBF\xBD" + std::string(16, 'b')},
    };
    for (const auto& c : cases) {
        LiveMessageReader reader(c.message, ',');
        // Skips the two fields that stand before the name in a challenge.
        reader.nextText();
        reader.nextText();
        EXPECT_EQ(reader.nextName(), c.expected) << c.name;
    }
}

// A number must have a single spelling: no sign, space, leading zero or trailing letter. Zero and
// a number of 21 digits are refused too, and so are words such as "lobby" and "world", which are
// channels themselves.
TEST(LiveMessageReader, OnlyCanonicalDecimalNumbersNameChannels) {
    const struct {
        const char* text;
        bool canonical;
    } cases[] = {
        {"98765", true}, {"100200300400", true}, {"0", false}, {"007", false}, {"-5", false}, {"+5", false},
        {" 5", false},   {"5 ", false},          {"5a", false}, {"", false},  {"lobby", false},
        {"world", false}, {"123456789012345678901", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LiveMessageReader::isCanonicalNumber(c.text), c.canonical) << c.text;
    }
}

}  // namespace
