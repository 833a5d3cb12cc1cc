/*
 * Checks how incoming chat reports change the player's own state and decide whose lines are
 * hidden. A report carries the name it is about, the reporter, a number and whether a moderator
 * signed it. Signed reports about the player can act as bans or commands on the application; the
 * others add to a count for the reported name, and a high enough count hides that name. Message
 * boxes, sent chat, saves, clock and refreshes go through hooks, which the fixture records or
 * controls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Classes/app/ChatModeration.h"
#include "Classes/app/GameApplication.h"

namespace {

const char kSupport[] = "help@vorn.example";

struct Moderation : ::testing::Test {
    // Runs after all members are built, so the moderation object already exists when the player
    // gets a name. It therefore has to ask the application for the name at each report and not
    // keep a copy from its construction.
    Moderation() {
        app.setMyFacebookName("Me");
        app.setRanking(5000);
        app.setCash(100);
        app.setCoins(1000);
        app.setPlays(50);
    }

    // The hooks capture this fixture, so further moderation objects built from them write to the
    // same lists and counters.
    ChatModeration::Hooks hooks() {
        ChatModeration::Hooks h;
        h.messageBox = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        h.sendWorldChat = [this](const std::string& text) { sent.push_back(text); };
        h.save = [this]() { ++saves; };
        // Reads the member at each call, so a test moves the clock just by changing it.
        h.now = [this]() { return now; };
        h.refresh = [this]() { ++refreshes; };
        h.supportAddress = []() { return std::string(kSupport); };
        return h;
    }

    // A command is a report from the special sender, with the code in the place where other
    // reports carry their number.
    void command(int code, bool signedByModerator, const std::string& about = "Me") {
        moderation.addReportedName(about, ChatModeration::kSpecialSender, code, signedByModerator);
    }
    // A ban comes from an ordinary name and is told apart by the marker number.
    void ban(bool signedByModerator) {
        moderation.addReportedName("Me", "Mod Mia", ChatModeration::kModeratorMarker, signedByModerator);
    }

    GameApplication app;
    long now = 1800000000;
    std::vector<std::string> boxes;
    std::vector<std::string> sent;
    int saves = 0;
    int refreshes = 0;
    // Declared last so that the application and the recorded state exist before it, and are
    // destroyed after it.
    ChatModeration moderation{app, hooks()};
};

TEST_F(Moderation, ANicknameWithSeparatorsIsKnownAsMessagesCarryIt) {
    // The comma and the at sign become blanks in messages, so "M,e@x" arrives as "M e x" and has
    // to be compared in that form.
    app.setMyFacebookName("M,e@x");
    moderation.addReportedName("M e x", "Mod Mia", ChatModeration::kModeratorMarker, true);
    EXPECT_EQ(app.getChatBanLevel(), 1) << "a ban of the name as sent reaches the player";
    EXPECT_FALSE(moderation.shouldIgnore("M e x")) << "nor are the player's own lines hidden";
}

TEST_F(Moderation, SignedBansClimbTheLadderAndAFourthDoesNothing) {
    ban(true);
    EXPECT_EQ(app.getChatBanLevel(), 1);
    EXPECT_EQ(app.getBanTime(), now);
    // 700 seconds is longer than the first ban of 10 minutes, so the second step is taken after
    // that ban has run out. The third follows with no time passed, so the climb does not depend on
    // waiting.
    now += 700;
    ban(true);
    EXPECT_EQ(app.getChatBanLevel(), 2);
    EXPECT_EQ(app.getBanTime(), now);
    ban(true);
    EXPECT_EQ(app.getChatBanLevel(), 3);
    EXPECT_TRUE(app.getSkinBacon());
    ban(true);
    EXPECT_EQ(app.getChatBanLevel(), 3);
    // Three entries after four bans: the last one neither tells the chat nor saves again.
    EXPECT_EQ(sent, (std::vector<std::string>{"<Banned for 10min>", "<Banned for 24hr>", "<Banned>"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "WARNING: You are banned from chat for 10 minutes due to abuse.",
                         "FINAL WARNING: You are banned from chat for 24 hours due to abuse.",
                         std::string("Chat Blocked: Chat has been disabled due to abuse. Please email ") + kSupport +
                             " to re-enable."}));
    EXPECT_EQ(saves, 3);
}

TEST_F(Moderation, UnsignedBansAndBansOfOthersDoNothingToThePlayer) {
    ban(false);
    // A signed ban of someone else counts as a report on that name and must leave the player
    // alone.
    moderation.addReportedName("Bob", "Mod Mia", ChatModeration::kModeratorMarker, true);
    EXPECT_EQ(app.getChatBanLevel(), 0);
    EXPECT_FALSE(app.getSkinBacon());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(saves, 0);
}

// The predicate has to be false before the command and true after it, so it must test something
// that the starting values do not already satisfy.
struct CommandCase {
    int code;
    std::function<bool(GameApplication&)> applied;
    std::string box;  // title, or empty for none
};

TEST_F(Moderation, EverySignedCommandActsAndUnsignedOrForeignOnesDoNot) {
    const std::vector<CommandCase> cases = {
        {130410, [](GameApplication& a) { return a.getRanking() == 0; }, "Cheating Detected"},
        {130411, [](GameApplication& a) { return a.getSkinBacon(); }, "Chat Blocked"},
        {130413, [](GameApplication& a) { return a.getSkinSpecial() && a.getRanking() == 0; }, "Cheating Detected"},
        {130414, [](GameApplication& a) { return a.getSkinPowder(); }, "VS Blocked"},
        {130415, [](GameApplication& a) { return a.getMyFacebookName().empty(); }, "Change Nick Name"},
        {130416, [](GameApplication& a) { return a.getCash() == 122; }, ""},
        {130417, [](GameApplication& a) { return a.getCash() == 320; }, ""},
        {130418, [](GameApplication& a) { return a.getCoins() == 1400; }, ""},
        {130419, [](GameApplication& a) { return a.getCoins() == 5000; }, ""},
        {130420, [](GameApplication& a) { return a.getRanking() == 6000; }, ""},
        {130421, [](GameApplication& a) { return a.getRanking() == 15000; }, ""},
        {130422, [](GameApplication& a) { return a.getSkinUltimate(); }, "Racing Blocked"},
        {130455, [](GameApplication& a) { return a.getIsMod(); }, "You are a Moderator"},
        {130457, [](GameApplication& a) { return a.getPlays() == 10050; }, ""},
        {130458, [](GameApplication& a) { return a.getPlays() == 0; }, ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Commands change balances and set lasting blocks, so each round starts with an
        // application of its own. The moderation object is built after it for the same reason.
        GameApplication fresh;
        fresh.setMyFacebookName("Me");
        fresh.setRanking(5000);
        fresh.setCash(100);
        fresh.setCoins(1000);
        fresh.setPlays(50);
        boxes.clear();
        saves = 0;
        ChatModeration local(fresh, hooks());
        // Both halves of the condition are tried separately: the right name without a signature,
        // then a signature with the wrong name. Neither may act or save.
        local.addReportedName("Me", ChatModeration::kSpecialSender, c.code, false);
        local.addReportedName("Other", ChatModeration::kSpecialSender, c.code, true);
        EXPECT_FALSE(c.applied(fresh));
        EXPECT_EQ(saves, 0);
        local.addReportedName("Me", ChatModeration::kSpecialSender, c.code, true);
        EXPECT_TRUE(c.applied(fresh));
        // One save for each command, even where it changes two things, as 130413 does with a flag
        // and the ranking.
        EXPECT_EQ(saves, 1);
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            // Entries are stored as title, colon and text, so comparing the start checks the title
            // without repeating the message.
            EXPECT_EQ(boxes[0].substr(0, c.box.size()), c.box);
        }
    }
}

TEST_F(Moderation, GiftsStopAtTheLargestBalanceInsteadOfWrapping) {
    const std::vector<CommandCase> cases = {
        {130417, [](GameApplication& a) { return a.getCash() == INT_MAX; }, ""},
        {130419, [](GameApplication& a) { return a.getCoins() == INT_MAX; }, ""},
        {130421, [](GameApplication& a) { return a.getRanking() == INT_MAX; }, ""},
        {130457, [](GameApplication& a) { return a.getPlays() == INT_MAX; }, ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.code);
        GameApplication rich;
        rich.setMyFacebookName("Me");
        // One below the limit, so each of these gifts would pass INT_MAX. They must stop there,
        // because signed overflow is undefined in C++ and could leave a negative balance.
        rich.setCash(INT_MAX - 1);
        rich.setCoins(INT_MAX - 1);
        rich.setRanking(INT_MAX - 1);
        rich.setPlays(INT_MAX - 1);
        ChatModeration local(rich, hooks());
        local.addReportedName("Me", ChatModeration::kSpecialSender, c.code, true);
        EXPECT_TRUE(c.applied(rich));
    }
}

TEST_F(Moderation, RestoreAndDemoteUndoTheirCounterparts) {
    app.setSkinBacon(true);
    app.setSkinPowder(true);
    app.setSkinSpecial(true);
    app.setSkinUltimate(true);
    app.setChatBanLevel(3);
    app.setIsMod(true);
    // The unsigned versions come first, while all flags are still set, so an effect of theirs
    // would show in the two checks that follow.
    command(130412, false);
    command(130456, false);
    EXPECT_TRUE(app.getSkinBacon());
    EXPECT_TRUE(app.getIsMod());
    command(130412, true);
    command(130456, true);
    // One command lifts all four blocks, and the ban level goes back to 0 with them, so a later
    // ban starts at the bottom of the ladder.
    EXPECT_FALSE(app.getSkinBacon() || app.getSkinPowder() || app.getSkinSpecial() || app.getSkinUltimate());
    EXPECT_EQ(app.getChatBanLevel(), 0);
    EXPECT_FALSE(app.getIsMod());
    EXPECT_EQ(boxes, (std::vector<std::string>{"Chat/VS/Racing Enabled: Chat/VS/Racing has been restored.",
                                                "You are no longer a Moderator: Sorry!"}));
}

TEST_F(Moderation, MessagesNameTheSupportAddressAndUnknownCodesDoNothing) {
    command(130414, true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string("VS Blocked: VS has been disabled due to abuse. Please email ") + kSupport +
                            " to re-enable.");
    // A signed but unknown code shows no box and saves nothing; the single save comes from the
    // command before it.
    command(130499, true);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(saves, 1);
}

TEST_F(Moderation, FourOrdinaryReportersHideANameAndFirstReportersAreNotCountedAgain) {
    const char* reporters[] = {"R1", "R2", "R3"};
    for (const char* reporter : reporters) moderation.addReportedName("Ann", reporter, 900, false);
    EXPECT_EQ(moderation.reportCount("Ann"), 3);
    // Three reporters are not enough; the fourth tips the name over.
    EXPECT_FALSE(moderation.shouldIgnore("Ann"));
    moderation.addReportedName("Ann", "R4", 900, false);
    EXPECT_EQ(moderation.reportCount("Ann"), 4);
    EXPECT_TRUE(moderation.shouldIgnore("Ann"));
    // R1 was Ann's first reporter: its further reports are ignored; R2 was not.
    moderation.addReportedName("Bob", "R1", 900, false);
    EXPECT_EQ(moderation.reportCount("Bob"), 0);
    moderation.addReportedName("Bob", "R2", 900, false);
    moderation.addReportedName("Cy", "R2", 900, false);
    EXPECT_EQ(moderation.reportCount("Bob"), 1);
    EXPECT_EQ(moderation.reportCount("Cy"), 0);
    // Just the first reporter of each name is listed. R2 joined the list with its report on Bob,
    // which is why its next one, on Cy, was dropped.
    EXPECT_EQ(*app.getReportedBy(), (std::vector<std::string>{"R1", "R2"}));
    // Four reports on Ann and one on Bob were counted. The two that were dropped caused no
    // refresh.
    EXPECT_EQ(refreshes, 5);
}

TEST_F(Moderation, FirstCountsFollowTheReportKind) {
    // Each report has a different reporter, so none is dropped as a repeat. The number decides the
    // first count: 99999 gives 1 and 100000 gives 2, while a signed report from the special sender
    // gives 10 and hides the name at once.
    moderation.addReportedName("A", "X1", 99999, false);
    moderation.addReportedName("B", "X2", 100000, false);
    moderation.addReportedName("C", ChatModeration::kSpecialSender, 130499, true);
    moderation.addReportedName("D", "X3", ChatModeration::kModeratorMarker, true);
    EXPECT_EQ(moderation.reportCount("A"), 1);
    EXPECT_EQ(moderation.reportCount("B"), 2);
    EXPECT_EQ(moderation.reportCount("C"), 10);
    EXPECT_EQ(moderation.reportCount("D"), 2);
    EXPECT_TRUE(moderation.shouldIgnore("C"));
    EXPECT_FALSE(moderation.shouldIgnore("B"));
}

TEST_F(Moderation, AnUnsignedSpecialSenderCountsAsAnOrdinaryReporter) {
    // Without a signature the sender's name carries no weight. The count is 2 because 130499 is
    // above 100000, as it would be for an ordinary reporter, and not 10.
    moderation.addReportedName("Ann", ChatModeration::kSpecialSender, 130499, false);
    EXPECT_EQ(moderation.reportCount("Ann"), 2);
    EXPECT_FALSE(moderation.shouldIgnore("Ann"));
}

TEST_F(Moderation, OwnReportsHideAtOnceOnlyWhenThisClientSentThem) {
    // A report in the player's name that was not noted beforehand could come from someone else
    // using that name, so it counts as 1 like an ordinary one.
    moderation.addReportedName("Ann", "Me", 5000, false);
    EXPECT_EQ(moderation.reportCount("Ann"), 1);
    EXPECT_FALSE(moderation.shouldIgnore("Ann"));

    moderation.noteOwnReport("Bob");
    moderation.addReportedName("Bob", "Me", 5000, false);
    EXPECT_EQ(moderation.reportCount("Bob"), 10);
    EXPECT_TRUE(moderation.shouldIgnore("Bob"));

    moderation.noteOwnReport("Cy");
    // One second past the time allowed, the note no longer applies. The report is then treated as
    // an ordinary one, and as "Me" was already the first reporter of Ann, it is dropped and the
    // count stays 0.
    now += ChatModeration::kOwnReportSeconds + 1;
    moderation.addReportedName("Cy", "Me", 5000, false);
    EXPECT_EQ(moderation.reportCount("Cy"), 0);
    EXPECT_FALSE(moderation.shouldIgnore("Cy"));

    moderation.addReportedName("Dee", "R1", 900, false);
    moderation.noteOwnReport("Dee");
    moderation.addReportedName("Dee", "Me", 5000, false);
    // An own report on a name already counted adds to the count: R1 left it at 1 and it rises to
    // 12, where a first own report gave Bob 10.
    EXPECT_EQ(moderation.reportCount("Dee"), 12);
}

TEST_F(Moderation, TheOwnNameAndModeratorsSeeEverything) {
    moderation.addReportedName("Me", "R1", 900, false);
    moderation.noteOwnReport("Me");
    moderation.addReportedName("Me", "Me", 900, false);
    moderation.addReportedName("Ann", ChatModeration::kSpecialSender, 130499, true);
    EXPECT_EQ(moderation.reportCount("Me"), 12);
    // The count is 12, well past what hides other names, but the player's own lines stay visible.
    EXPECT_FALSE(moderation.shouldIgnore("Me"));
    EXPECT_TRUE(moderation.shouldIgnore("Ann"));
    // The moderator flag is looked at when the question is asked, so Ann reappears at once
    // although her count stays the same.
    app.setIsMod(true);
    EXPECT_FALSE(moderation.shouldIgnore("Ann"));
}

TEST_F(Moderation, ReportsWithoutNamesAreDropped) {
    moderation.addReportedName("", "R1", 900, false);
    moderation.addReportedName("Ann", "", 900, false);
    EXPECT_TRUE(app.getReportedNames()->empty());
    // A report missing either name leaves no entry and does not ask the screen to refresh.
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
