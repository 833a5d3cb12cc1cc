/*
 * Pins the exact text and channel of what the manager publishes, and the conditions under which it
 * publishes nothing. A test sets the client state in services.app, calls one sender and compares
 * the entries recorded in services.sent; dialogs and message boxes are read from the same
 * services. Where a value is drawn at random, the test checks its range, or compares the message
 * with the state it left behind. Several tests clear services.sent after joining a room, so that
 * index 0 is the message under test.
 */
#include <cstdlib>
#include <functional>

#include "Classes/app/ModerationKeys.h"
#include "Classes/live/LivePlayer.h"
#include "tests/live/LiveRoomFixture.h"

namespace {

class LiveSenders : public LiveRoomFixture {};

// The sender also gets the application, so that a case can change the client state first. Such a
// change lasts for the cases after it.
struct SenderCase {
    const char* name;
    std::function<void(VornLiveManager&, GameApplication&)> send;
    const char* channel;
    const char* expected;
};

TEST_F(LiveSenders, EachSenderPublishesItsMessageFromTheClientState) {
    receiveOwnJoin();
    // Makes racer 3 known, so that the missile case has a target; its ID is the fourth number in
    // "a,3,1,2,3,0".
    receiveJoin(3, "Bob");
    // Order matters: the plain report runs before the moderator flag is set, and the case that
    // empties the full name is last, since the invite and world cases expect "Ann Lee". Times are
    // written with six decimals, so 57.3 becomes 57.300000.
    const SenderCase cases[] = {
        {"join", [](VornLiveManager& m, GameApplication&) { m.sendJoinMessage(); }, kRoom,
         "j,3,uuid-a,2,Ann,3,12,5,2500,7"},
        {"ready", [](VornLiveManager& m, GameApplication&) { m.sendReadyMessage(); }, kRoom, "l,2,1000.000000"},
        {"start", [](VornLiveManager& m, GameApplication&) { m.sendStartGameMessage(); }, kRoom,
         "s,1007.000000"},
        {"finish", [](VornLiveManager& m, GameApplication&) { m.sendEndGameMessage(57.3); }, kRoom,
         "f,2,57.300000"},
        {"give up", [](VornLiveManager& m, GameApplication&) { m.sendEndGameMessage(999); }, kRoom,
         "f,2,999.000000"},
        {"position", [](VornLiveManager& m, GameApplication&) { m.positionUpdate("p,2,1,2,3"); }, kRoom,
         "p,2,1,2,3"},
        {"world", [](VornLiveManager& m, GameApplication&) { m.sendWorldMessage(false); }, "world",
         "w,100200300400,Ann Lee,2500,3,Ann"},
        {"world reply", [](VornLiveManager& m, GameApplication&) { m.sendWorldMessage(true); }, "world",
         "y,100200300400,Ann Lee,2500,3"},
        {"world chat", [](VornLiveManager& m, GameApplication&) { m.sendChatMessage("hi all", false); }, "world",
         "c@3@Ann@2500@3@hi all"},
        {"race chat", [](VornLiveManager& m, GameApplication&) { m.sendChatMessage("gg", true); }, kRoom,
         "b@3@Ann@2500@3@gg"},
        {"report", [](VornLiveManager& m, GameApplication&) { m.reportName("Bob"); }, "world", "e,3,Bob,Ann,2500"},
        {"moderator report",
         [](VornLiveManager& m, GameApplication& a) {
             // For a moderator the last field is this fixed number instead of the ranking 2500.
             a.setIsMod(true);
             m.reportName("Bob");
         },
         "world", "e,3,Bob,Ann,314159"},
        {"invite", [](VornLiveManager& m, GameApplication&) { m.sendInvite("555666777"); }, "world",
         "i,555666777,100200300400,Ann Lee"},
        {"busy answer",
         [](VornLiveManager& m, GameApplication& a) {
             // While this is above zero a challenge is answered, not shown. The answer goes to the
             // challenger's room number and ends in 0 and the value set here; a rejection ends in
             // 1 with nothing after it.
             a.setAvailableForRevenge(60);
             m.showGameInvite("Bob", "98765", true);
         },
         "world", "d,3,98765,Ann,0,60"},
        {"rejection", [](VornLiveManager& m, GameApplication&) { m.ignoreInvite("98765"); }, "world",
         "d,3,98765,Ann,1"},
        {"missile",
         [](VornLiveManager& m, GameApplication&) { m.fireMissle(m.getPlayerWithID(3), false); }, kRoom,
         "a,3,1,2,3,0"},
        {"stinger", [](VornLiveManager& m, GameApplication&) { m.fireMissle(nullptr, true); }, kRoom,
         "a,3,1,2,2,1"},
        {"mine", [](VornLiveManager& m, GameApplication&) { m.fireNoTargetWeapon(4); }, kRoom, "a,3,4,2"},
        {"world reply without a full name",
         [](VornLiveManager& m, GameApplication& a) {
             // The nickname takes the place of an empty full name, so the number of fields stays
             // the same.
             a.setMyFullName("");
             m.sendWorldMessage(true);
         },
         "world", "y,100200300400,Ann,2500,3"},
    };
    for (const SenderCase& c : cases) {
        services.sent.clear();
        c.send(manager, services.app);
        // Exactly one message is required, so a sender that published twice would fail as well.
        ASSERT_EQ(services.sent.size(), 1u) << c.name;
        EXPECT_EQ(services.sent[0].channel, c.channel) << c.name;
        EXPECT_EQ(services.sent[0].message, c.expected) << c.name;
    }
}

TEST_F(LiveSenders, AFriendRoomJoinCarriesTheFullName) {
    // In a room named by a Facebook ID the join gets an eleventh field, the full name, which the
    // join to the public room above lacks.
    manager.joinPrivateGame("100200300400", lobby, false);
    services.sent.clear();
    manager.sendJoinMessage();
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].message, "j,3,uuid-a,2,Ann,3,12,5,2500,7,Ann Lee");
}

// Both names are cut to 19 characters and the rest of the join stays whole, so the fields after
// the nickname keep their places.
TEST_F(LiveSenders, LongNamesStillLetTheJoinThrough) {
    services.app.setMyFacebookName(std::string(200, 'A'));
    services.app.setMyFullName(std::string(200, 'F'));
    manager.joinPrivateGame("100200300400", lobby, false);
    services.sent.clear();
    manager.sendJoinMessage();
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].message,
              "j,3,uuid-a,2," + std::string(19, 'A') + ",3,12,5,2500,7," + std::string(19, 'F'));
}

TEST_F(LiveSenders, WithoutANicknameTheJoinNamesAGuest) {
    services.app.setMyFacebookName("");
    manager.sendJoinMessage();
    ASSERT_EQ(services.sent.size(), 1u);
    const std::string& join = services.sent[0].message;
    // rfind with position 0 matches only at the start. What follows "Guest " is left open.
    EXPECT_EQ(join.rfind("j,3,uuid-a,2,Guest ", 0), 0u) << join;
}

TEST_F(LiveSenders, AChallengePublishesItsRoomNumber) {
    manager.sendInviteRevenge("Bob");
    ASSERT_EQ(services.sent.size(), 1u);
    // The room number is chosen during the call, so it can be read only afterwards.
    const std::string expected = "m,Bob," + std::to_string(services.app.getMyRandomNumberRoom()) + ",Ann";
    EXPECT_EQ(services.sent[0].message, expected);
    // A challenge detaches the lobby screen from the manager; the fixture's own reference keeps it
    // alive for the destructor.
    EXPECT_EQ(manager.getLoadingScreen(), nullptr);
}

TEST_F(LiveSenders, AChallengeNeverUsesRoomZero) {
    unsigned short unseeded[3] = {0x330E, 0xABCD, 0x1234};  // the generator's state before any seed
    // Sets the state shared by the whole drand48 family, low word first, so the draws of this test
    // are the same in each run.
    seed48(unseeded);
    manager.sendInviteRevenge("Bob");
    EXPECT_NE(services.app.getMyRandomNumberRoom(), 0);
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_NE(services.sent[0].message, "m,Bob,0,Ann");
}

TEST_F(LiveSenders, RefusalsSendNothing) {
    // The room "0" and an empty room are dropped silently; both boxes counted below come from the
    // other two calls.
    manager.ignoreInvite("0");
    manager.ignoreInvite("");
    services.app.setSkinPowder(true);
    // The nickname is still set here, so the block is the only ground for this refusal. The name
    // is emptied afterwards for the chat.
    manager.sendInviteRevenge("Bob");
    services.app.setMyFacebookName("");
    manager.sendChatMessage("hi", false);
    EXPECT_TRUE(services.sent.empty());
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].title, "VS Blocked");
    EXPECT_EQ(services.boxes[0].text, "VS has been disabled due to abuse. Please email " +
                                          ModerationKeys::supportAddress() + " to re-enable.")
        << "the address of the moderation settings";
    EXPECT_EQ(services.boxes[1].title, "Need a name");
    EXPECT_EQ(services.boxes[1].text, "You need a nickname first. Press Play.");
}

TEST_F(LiveSenders, AChallengerGetsOneBusyAnswerInAWhile) {
    services.app.setAvailableForRevenge(40);
    // The clock stands still during these calls, so Bob's first challenge is answered and the
    // other 19 are not. Cy has a wait of his own.
    for (int i = 0; i < 20; ++i) manager.showGameInvite("Bob", "98765", true);
    manager.showGameInvite("Cy", "4242", true);
    ASSERT_EQ(services.sent.size(), 2u) << "one answer for each challenger";
    EXPECT_EQ(services.sent[0].message, "d,3,98765,Ann,0,40");
    EXPECT_EQ(services.sent[1].message, "d,3,4242,Ann,0,40");
    // One second short of the limit Bob still gets nothing. This attempt must not restart his
    // wait, or the one a second later would go unanswered too.
    services.localSeconds += VornLiveManager::kBusyReplySeconds - 1;
    manager.showGameInvite("Bob", "98765", true);
    EXPECT_EQ(services.sent.size(), 2u);
    services.localSeconds += 1;
    manager.showGameInvite("Bob", "98765", true);
    EXPECT_EQ(services.sent.size(), 3u) << "a while later, an answer again";
    EXPECT_TRUE(services.invites.empty()) << "no dialog while racing";
}

TEST_F(LiveSenders, AnInvitationToThePlayerThatIsFreeOpensTheDialog) {
    manager.showGameInvite("Bob", "98765", true);
    // A challenge under the player's own nickname adds no second dialog.
    manager.showGameInvite("Ann", "98765", true);
    ASSERT_EQ(services.invites.size(), 1u);
    EXPECT_EQ(services.invites[0].name, "Bob");
    EXPECT_EQ(services.invites[0].id, "98765");
    EXPECT_TRUE(services.invites[0].revenge);
    EXPECT_TRUE(services.sent.empty());
}

TEST_F(LiveSenders, TheLevelMessageRepeatsTheLevelItSentFirst) {
    manager.joinPrivateGame("100200300400", lobby, false);
    services.sent.clear();
    manager.sendLoadLevelPrivateGame();
    manager.sendLoadLevelPrivateGame();
    ASSERT_EQ(services.sent.size(), 2u);
    // Skips the "z," in front of the level.
    const int level = std::stoi(services.sent[0].message.substr(2));
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 12);
    // The level is drawn once and kept, so racers who receive either message load the same one.
    EXPECT_EQ(services.sent[0].message, services.sent[1].message);
}

TEST_F(LiveSenders, AFinishSetsTheOwnFinishTime) {
    // getMyLivePlayer is dereferenced below, so the own racer has to be in the room first.
    receiveOwnJoin();
    manager.sendEndGameMessage(61.5);
    // The time is set by the send itself; no echo of the finish is delivered here.
    EXPECT_FLOAT_EQ(manager.getMyLivePlayer()->getFinishTime(), 61.5f);
}

}  // namespace
