/*
 * Checks what happens to a chat text given to the facade. A ban is weighed first, from its level,
 * its start time and the clock; it either holds, usually with a message box, or is lifted. A text
 * that passes is routed to world or race chat, and then an open screen is told. The recorded route
 * calls and message boxes show which path was taken.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameApplication.h"
#include "tests/facade/FacadeFixture.h"

namespace {

// Stays below 2147483647, because the ban time derived from it is cast to int.
constexpr long kNow = 1800000000;

struct BanCase {
    // A fraction allows cases between whole minutes: 10.5 becomes 630 seconds.
    int level;
    double minutesAgo;
    // Empty: the ban is lifted and the text is sent.
    const char* notice;
};

// FacadeFixture already supplies the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ChatBanTest : public FacadeFixture, public ::testing::WithParamInterface<BanCase> {};

TEST_P(ChatBanTest, HoldsOrLiftsAtItsBoundary) {
    const BanCase& ban = GetParam();
    setClock(kNow);
    app().setSendChatToWorld(true);
    app().setChatBanLevel(ban.level);
    app().setBanTime(static_cast<int>(kNow - static_cast<long>(ban.minutesAgo * 60)));

    facade.setChatText("hello");

    // Lifting also resets the level to 0, while a ban that holds leaves it unchanged.
    if (ban.notice[0] == '\0') {
        EXPECT_EQ(routes.calls, std::vector<std::string>{"sendChatMessage(hello,world)"});
        EXPECT_EQ(app().getChatBanLevel(), 0);
        EXPECT_TRUE(messageBoxes().empty());
    } else {
        EXPECT_TRUE(routes.calls.empty());
        EXPECT_EQ(messageBoxes(), std::vector<std::string>{std::string("Chat Blocked: ") + ban.notice});
        EXPECT_EQ(app().getChatBanLevel(), ban.level);
    }
}

// Level 1 shows 11 minus the minutes passed, so 4 gives 7; it still holds at 10 minutes and is
// gone at 10.5. Level 2 holds through minute 1440, showing 0 hours, and ends by 1441. Level 3
// still holds after 100000 minutes, while levels 4 and 0 let the text through.
INSTANTIATE_TEST_SUITE_P(
    Levels, ChatBanTest,
    ::testing::Values(BanCase{1, 4, "You are still banned from chat. (7 min left)"},
                      BanCase{1, 10, "You are still banned from chat. (1 min left)"},
                      BanCase{1, 10.5, ""},
                      BanCase{1, 11, ""},
                      BanCase{2, 60, "You are still banned from chat. (23 hr left)"},
                      BanCase{2, 1440, "You are still banned from chat. (0 hr left)"},
                      BanCase{2, 1441, ""},
                      BanCase{3, 100000,
                              "You are banned from chat. Write to help@vornrace.example to be unblocked."},
                      BanCase{4, 0, ""},
                      BanCase{0, 0, ""}));

using ChatTextTest = FacadeFixture;

TEST_F(ChatTextTest, BlockedChatSendsNothing) {
    // This flag drops the text without any notice, unlike a ban with a readable clock.
    app().setSkinBacon(true);
    facade.setChatText("hello");
    EXPECT_TRUE(routes.calls.empty());
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(ChatTextTest, UnreadableClockKeepsTheBanSilently) {
    app().setChatBanLevel(1);
    stopClock();
    facade.setChatText("hello");
    EXPECT_TRUE(routes.calls.empty());
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(app().getChatBanLevel(), 1);
}

TEST_F(ChatTextTest, WorldChatTellsTheMenuElseTheLobby) {
    app().setSendChatToWorld(true);
    app().setPLoadingLive(fakeScreen<LoadingLive>());
    facade.setChatText("a");
    // The lobby screen is still set here, so the second text shows that the menu takes precedence.
    app().setPVornMenu(fakeScreen<VornMenu>());
    facade.setChatText("b");
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"sendChatMessage(a,world)", "chatMessageSent(lobby)",
                                                      "sendChatMessage(b,world)", "chatMessageSent(menu)"}));
}

TEST_F(ChatTextTest, RaceChatTellsTheResultsScreenOnly) {
    app().setSendChatToWorld(false);
    app().setPVornMenu(fakeScreen<VornMenu>());
    // No results screen exists yet, so nobody is told, not even the open menu. The percent signs
    // must arrive unchanged, which fails if the text is used as a format string.
    facade.setChatText("gg %s %n");
    app().setPVornWinners(fakeScreen<WinnersVorn>());
    facade.setChatText("again");
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"sendChatMessage(gg %s %n,race)", "sendChatMessage(again,race)",
                                                      "chatMessageSent(winners)"}));
}

}  // namespace
