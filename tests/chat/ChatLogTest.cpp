/*
 * Checks the chat log behind the world and race chats. A log writes texts and names into lists
 * owned by its caller and holds the trophies and skin of each line at the same index. Those four
 * must therefore move together when a line is added, dropped or cleared. The last test runs the
 * same rules through the application, which feeds one log for each chat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/ChatLog.h"
#include "Classes/app/GameApplication.h"

namespace {

const char kWorldWelcome[] = "Be respectful. Do not give out any personal info.";
const char kRaceWelcome[] = "Welcome to Post Race Chat! Be respectful. Do not give out any personal info.";

// The lists are declared before the log because members are built in that order and the log is
// given both to write to.
struct WorldLog : ::testing::Test {
    std::vector<std::string> texts;
    std::vector<std::string> names;
    ChatLog log{texts, names, kWorldWelcome, true};
};

TEST_F(WorldLog, TheFirstLineComesAfterTheModeratorsWelcome) {
    EXPECT_TRUE(log.add("hi", "Ann", 1250, 3));
    ASSERT_EQ(texts, (std::vector<std::string>{kWorldWelcome, "hi"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Moderator", "Ann"}));
    EXPECT_EQ(log.trophiesAt(0), 100000);
    EXPECT_EQ(log.skinAt(0), 2);
    // A level is the trophies divided by 100 and cut to a whole number: 1250 gives 12.
    EXPECT_EQ(log.levelAt(1), 12);
    EXPECT_EQ(log.skinAt(1), 3);
}

// The welcome goes in front of a first line by someone else; a first line by the moderator stands
// alone.
TEST_F(WorldLog, AModeratorLineIntoAnEmptyLogGetsNoWelcome) {
    log.add("rules", "Moderator", 100000, 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"rules"}));
}

TEST_F(WorldLog, TheThirtyFirstLineDropsTheOldest) {
    // With the welcome, 29 lines fill the log to 30. Line i gets i * 100 trophies and so level i,
    // which makes each line recognizable by its level.
    for (int i = 1; i <= 29; ++i) log.add("line " + std::to_string(i), "Ann", i * 100, 1);
    ASSERT_EQ(log.size(), 30u);
    EXPECT_EQ(texts.front(), kWorldWelcome);
    log.add("line 30", "Bob", 3000, 4);
    ASSERT_EQ(log.size(), 30u);
    EXPECT_EQ(texts.front(), "line 1");
    EXPECT_EQ(names.back(), "Bob");
    EXPECT_EQ(log.levelAt(0), 1);
    EXPECT_EQ(log.skinAt(29), 4);
    log.add("line 31", "Cy", 0, 0);
    EXPECT_EQ(texts.front(), "line 2");
    EXPECT_EQ(log.levelAt(0), 2);
}

TEST_F(WorldLog, JoinedWorldIsKeptOncePerSender) {
    EXPECT_TRUE(log.add("Joined World", "Bob", 0, 0));
    // The return value says whether the line was kept, and a second join by the same sender is
    // not.
    EXPECT_FALSE(log.add("Joined World", "Bob", 0, 0));
    EXPECT_TRUE(log.add("Joined World", "Cy", 0, 0));
    EXPECT_EQ(texts, (std::vector<std::string>{kWorldWelcome, "Joined World", "Joined World"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Moderator", "Bob", "Cy"}));
}

TEST(RaceLog, KeepsRepeatedJoinsAndHasItsOwnWelcome) {
    std::vector<std::string> texts, names;
    // The last argument turns off the one-join-per-sender rule that the world log uses.
    ChatLog log(texts, names, kRaceWelcome, false);
    log.add("Joined World", "Bob", 0, 0);
    log.add("Joined World", "Bob", 0, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{kRaceWelcome, "Joined World", "Joined World"}));
}

TEST_F(WorldLog, SenderNamesAreCutToNineteenCharacters) {
    log.add("hi", "ABCDEFGHIJKLMNOPQRSTUVWXY", 0, 0);
    EXPECT_EQ(names.back(), "ABCDEFGHIJKLMNOPQRS");
    // Twenty two-byte characters are cut to nineteen, leaving 38 bytes; a cut by bytes would give
    // 19 and split a character.
    log.add("hi", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
            0, 0);
    EXPECT_EQ(names.back().size(), 38u);
}

TEST_F(WorldLog, ClearEmptiesOnlyALogOfTwoOrMoreLines) {
    log.add("rules", "Moderator", 100000, 2);
    // A single line survives clearing. After the next add there are two, and the second call
    // empties texts and names alike.
    log.clear();
    EXPECT_EQ(log.size(), 1u);
    log.add("hi", "Ann", 0, 0);
    log.clear();
    EXPECT_EQ(log.size(), 0u);
    EXPECT_TRUE(names.empty());
}

TEST_F(WorldLog, SkinsAboveEightAndIndicesOutsideReadAsZero) {
    log.add("hi", "Ann", 500, 9);
    log.add("hi", "Bob", 500, 8);
    // The welcome takes index 0, so Ann is at 1 and Bob at 2. Skin 9 is above the limit and reads
    // as 0, while 8 is still kept.
    EXPECT_EQ(log.skinAt(1), 0);
    EXPECT_EQ(log.skinAt(2), 8);
    EXPECT_EQ(log.skinAt(3), 0);
    EXPECT_EQ(log.levelAt(7), 0);
}

TEST(ApplicationChat, FeedsBothLogsWithTheirWelcomeLines) {
    GameApplication app;
    app.addChatText("hi", "Ann", 700, 1);
    app.addRaceChatText("gg", "Bob", 900, 5);
    EXPECT_EQ(*app.getChatTexts(), (std::vector<std::string>{kWorldWelcome, "hi"}));
    EXPECT_EQ(*app.getRaceChatTexts(), (std::vector<std::string>{kRaceWelcome, "gg"}));
    // Index 1 is the first real line after the welcome, and the flag picks the race log when true:
    // 700 trophies give level 7.
    EXPECT_EQ(app.getLevelForChat(1, false), 7);
    EXPECT_EQ(app.getSkinForChat(1, true), 5);
    EXPECT_EQ(app.getSkinForChat(-1, true), 0);
    app.clearRaceChat();
    EXPECT_TRUE(app.getRaceChatNames()->empty());
    // Clearing the race chat must leave the world chat with its welcome and its one line.
    EXPECT_EQ(app.getChatTexts()->size(), 2u);
}

}  // namespace
