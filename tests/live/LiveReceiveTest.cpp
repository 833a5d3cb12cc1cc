/*
 * Feeds single messages to the live manager of a client that plays as Ann with live ID 2, and
 * checks what reaches its records, lobby, race scene and dialogs. Joins come first in these tests,
 * since finishes, weapons and room setup depend on the racers recorded. Many cases pair an
 * accepted message with near misses, and the hostile ones compare a snapshot of the state before
 * and after.
 */
#include "Classes/live/LivePlayer.h"
#include "tests/live/LiveRoomFixture.h"

namespace {

class LiveReceive : public LiveRoomFixture {
protected:
    // The own record, Bob as racer 3 and Cy as racer 4.
    void fillThreeRacers() {
        // Three of the four places are filled, so a public room stays one racer short of picking
        // its level.
        receiveOwnJoin();
        receiveJoin(3, "Bob");
        receiveJoin(4, "Cy");
        // Drops the replies to these joins, so that a test sees what its own messages cause.
        services.sent.clear();
    }
};

TEST_F(LiveReceive, TheOwnRecordComesFromTheEchoOfTheOwnJoin) {
    services.app.setMyFacebookName("Annie");
    receiveOwnJoin();
    ASSERT_EQ(manager.getLivePlayers().size(), 1u);
    LivePlayer* own = manager.getMyLivePlayer();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getLiveID(), 2);
    EXPECT_EQ(own->getFacebookName(), "Annie");
    EXPECT_EQ(lobby->getCardCount(), 1);
    // The new record is answered with exactly one join carrying the player's current name and
    // looks.
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].message, "j,3,uuid-a,2,Annie,3,12,5,2500,7");
}

// The live ID alone does not make a join the player's own; the unique ID must match too. The
// refused join also leaves ID 2 free, so the real one is still accepted afterwards.
TEST_F(LiveReceive, AnotherClientUnderTheOwnLiveIDIsNotRecorded) {
    receive("j,3,uuid-mallory,2,Mallory,1,1,1,1,1");
    EXPECT_TRUE(manager.getLivePlayers().empty());
    EXPECT_EQ(manager.getMyLivePlayer(), nullptr);
    receiveOwnJoin();
    ASSERT_NE(manager.getMyLivePlayer(), nullptr);
    EXPECT_EQ(manager.getMyLivePlayer()->getUniqueID(), "uuid-a");
}

// Car 25 and wheel -3 lie outside their tables and become 0, while driver 4 and fire 11 are kept.
// The second join under the same ID changes nothing: the name stays Bob, and no second reply is
// sent.
TEST_F(LiveReceive, AJoinCreatesARecordOnceWithItsLooksWithinTheirTables) {
    receive("j,3,uuid-b,3,Bob,4,25,-3,1800,11");
    receive("j,3,uuid-b,3,Bobby,1,1,1,1,1");
    ASSERT_EQ(manager.getLivePlayers().size(), 1u);
    const LivePlayer* bob = manager.getPlayerWithID(3);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->getFacebookName(), "Bob");
    EXPECT_EQ(bob->getDriverSkin(), 4);
    EXPECT_EQ(bob->getCarSkin(), 0);
    EXPECT_EQ(bob->getWheelSkin(), 0);
    EXPECT_EQ(bob->getFireSkin(), 11);
    EXPECT_EQ(bob->getPlayerRanking(), 1800);
    EXPECT_EQ(services.sent.size(), 1u);
}

// The second field is the version. Version 1 has no fire skin, so the field after the ranking
// holds the full name and the fire falls back to 0. Read as version 3, "Bob Stone" would be taken
// for a number.
TEST_F(LiveReceive, AVersionOneJoinInAFriendRoomCarriesTheFullNameInPlaceOfTheFire) {
    manager.joinPrivateGame(kRoom, lobby, false);
    receive("j,1,uuid-b,3,Bob,4,2,3,1800,Bob Stone");
    const LivePlayer* bob = manager.getPlayerWithID(3);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->getFireSkin(), 0);
    EXPECT_EQ(bob->getFullName(), "Bob Stone");
}

TEST_F(LiveReceive, AFullPublicRoomTakesItsLevelFromTheGoalTime) {
    fillThreeRacers();
    receiveJoin(1, "Dee");
    ASSERT_EQ(lobby->levels.size(), 1u);
    // Derived from the goal time instead of being sent: 1007 gives 1007 / 5 = 201, 201 % 12 = 9,
    // plus 1 is level 10. The remainder keeps the result within 1 to 12.
    EXPECT_EQ(lobby->levels[0], manager.getGoalTime() / 5 % 12 + 1);
    // The manager lets go of the lobby screen once the level is chosen.
    EXPECT_EQ(manager.getLoadingScreen(), nullptr);
    // Dee joined last but stands first, as her live ID is the lowest.
    EXPECT_EQ(manager.getLivePlayers().front()->getLiveID(), 1);
    EXPECT_EQ(lobby->texts.back(), "Ready! Starting Game...");
}

// Racers 3, 4 and 5 fill the three places for others; 6 and 7 are turned away although the list
// holds three records. The fourth place is kept for the player, whose join may arrive late.
TEST_F(LiveReceive, OtherRacersAreCappedAtWhatARoomHolds) {
    manager.joinPrivateGame(kRoom, lobby, false);
    for (int id = 3; id <= 7; ++id) receiveJoin(id, "R" + std::to_string(id));
    EXPECT_EQ(manager.getLivePlayers().size(), 3u);
    EXPECT_EQ(manager.getPlayerWithID(6), nullptr);
    EXPECT_TRUE(lobby->levels.empty());
    receiveOwnJoin();
    EXPECT_EQ(manager.getLivePlayers().size(), 4u);
    EXPECT_NE(manager.getMyLivePlayer(), nullptr);
}

// Four joins would fill the room, but none is the player's own. The level stays unset and the
// lobby screen stays attached.
TEST_F(LiveReceive, NoRoomIsSetUpWithoutTheOwnRecord) {
    for (int id = 3; id <= 6; ++id) receiveJoin(id, "R" + std::to_string(id));
    EXPECT_TRUE(lobby->levels.empty());
    EXPECT_NE(manager.getLoadingScreen(), nullptr);
}

// The own pointer refers to one of the cleared records, so it has to be reset together with the
// list.
TEST_F(LiveReceive, ClearingTheRecordsClearsTheOwnPointer) {
    receiveOwnJoin();
    manager.clearLivePlayers();
    EXPECT_EQ(manager.getMyLivePlayer(), nullptr);
    EXPECT_TRUE(manager.getLivePlayers().empty());
}

// In a private room the level comes by message. Values on both sides of the range are dropped
// without using up the choice, so the 12 that follows still counts.
TEST_F(LiveReceive, APrivateRoomAcceptsLevelsOneToTwelve) {
    manager.joinPrivateGame(kRoom, lobby, false);
    receiveOwnJoin();
    receive("z,0");
    receive("z,13");
    receive("z,-4");
    EXPECT_TRUE(lobby->levels.empty());
    receive("z,12");
    ASSERT_EQ(lobby->levels.size(), 1u);
    EXPECT_EQ(lobby->levels[0], 12);
    EXPECT_EQ(manager.getLoadingScreen(), nullptr);
}

// A public room works its level out from the goal time, so a peer cannot choose it with a message.
TEST_F(LiveReceive, APublicRoomIgnoresLevelMessages) {
    receiveOwnJoin();
    receive("z,5");
    EXPECT_TRUE(lobby->levels.empty());
    EXPECT_NE(manager.getLoadingScreen(), nullptr);
}

// A normal finish counts at once, here 57.3 with the race clock at 58. A give-up, sent as 999, is
// first noted as the local finish time and becomes the finish time later, when the standings are
// updated. The message for racer 2 is ignored, because the player's own result does not come from
// the network.
TEST_F(LiveReceive, FinishMessagesRecordTimesOfOtherRacers) {
    fillThreeRacers();
    race.clock = 58;
    receive("f,3,999");
    receive("f,4,57.3");
    receive("f,2,12.0");
    EXPECT_FLOAT_EQ(manager.getPlayerWithID(4)->getFinishTime(), 57.3f);
    EXPECT_FLOAT_EQ(manager.getPlayerWithID(4)->getLocalFinishTime(), 57.3f);
    EXPECT_FLOAT_EQ(manager.getPlayerWithID(3)->getLocalFinishTime(), 999.0f);
    EXPECT_EQ(manager.getPlayerWithID(3)->getFinishTime(), 0.0f) << "a give-up waits for the racer's silence";
    // No position from Bob has been seen, so this update finds him quiet for long enough.
    manager.updateRaceStandings(0, VornLiveManager::kGiveUpQuietSeconds);
    EXPECT_FLOAT_EQ(manager.getPlayerWithID(3)->getFinishTime(), 999.0f);
    EXPECT_FLOAT_EQ(manager.getMyLivePlayer()->getLocalFinishTime(), 0.0f);
}

struct ForgedFinishCase {
    const char* name;
    std::string message;
    std::string channel;
};

// Racers 3 and 4 still racing, racer 4 already finished in 39 s, this
// client's race at 40 s: none of these may change a result.
TEST_F(LiveReceive, ForgedFinishesChangeNoResult) {
    fillThreeRacers();
    race.clock = 40;
    // Accepted as 39 s fits a clock of 40 s; it sets up the case of a second finish below.
    receive("f,4,39.0");
    const ForgedFinishCase cases[] = {
        {"a time far earlier than the race has run", "f,3,1.5", kRoom},
        {"a time far later than the race has run", "f,3,60.0", kRoom},
        {"a second finish of a racer", "f,4,35.0", kRoom},
        {"a finish for an invented racer", "f,2147483647,1.5", kRoom},
        {"a finish for an id never joined", "f,1,40.0", kRoom},
        {"a finish for this client", "f,2,40.0", kRoom},
        {"a finish on another room", "f,3,40.0", "1005_2"},
    };
    for (const ForgedFinishCase& c : cases) {
        // Taken afresh for each case, so a failure points at the message that caused it.
        const std::string before = snapshot();
        receive(c.message, c.channel);
        EXPECT_EQ(snapshot(), before) << c.name;
    }
    // 37.5 is close enough to the clock of 40 s, unlike 1.5 and 60.0 above. It also shows that the
    // refused messages did not use up Bob's one finish.
    receive("f,3,37.5");
    EXPECT_FLOAT_EQ(manager.getPlayerWithID(3)->getFinishTime(), 37.5f) << "the racer's own finish still counts";
}

// A racer who has given up stops sending positions. Here one arrives at 20.5, after the give-up at
// 20, so when the quiet time is over the give-up is discarded and both finish times are back at 0.
// Bob can then still finish normally with 54.8.
TEST_F(LiveReceive, AGiveUpOfARacerStillSendingPositionsIsDropped) {
    fillThreeRacers();
    race.clock = 20;
    LivePlayer* bob = manager.getPlayerWithID(3);
    bob->setLastUpdateTime(19.5f);
    // Run before the give-up, while Bob's latest position is the one from 19.5.
    manager.updateRaceStandings(0, 20);
    receive("f,3,999");
    bob->setLastUpdateTime(20.5f);
    manager.updateRaceStandings(0, 20 + VornLiveManager::kGiveUpQuietSeconds);
    EXPECT_EQ(bob->getFinishTime(), 0.0f);
    EXPECT_EQ(bob->getLocalFinishTime(), 0.0f);
    race.clock = 55;
    receive("f,3,54.8");
    EXPECT_FLOAT_EQ(bob->getFinishTime(), 54.8f);
}

// 1e300 is finite as a double but far beyond the range of a float, and 0 is the value of a racer
// who has not finished. Neither may be stored, nor may a negative or infinite time.
TEST_F(LiveReceive, FinishTimesThatAreNoTimesAreDropped) {
    fillThreeRacers();
    for (const char* message : {"f,4,1e300", "f,4,-5", "f,4,0", "f,4,inf"}) {
        SCOPED_TRACE(message);
        receive(message);
        EXPECT_EQ(manager.getPlayerWithID(4)->getFinishTime(), 0.0f);
        EXPECT_EQ(manager.getPlayerWithID(4)->getLocalFinishTime(), 0.0f);
    }
}

// The second start message has no effect, so a race begins once. A position message is passed on
// to the race scene as its whole text.
TEST_F(LiveReceive, StartAndPositionsReachTheRaceScene) {
    fillThreeRacers();
    receive("s,1007.0");
    receive("s,1008.0");
    receive("p,3,1,2,3,4,5,6,7,8,9");
    ASSERT_EQ(race.calls.size(), 2u);
    EXPECT_EQ(race.calls[0], "start 5");
    EXPECT_EQ(race.calls[1], "position p,3,1,2,3,4,5,6,7,8,9");
    EXPECT_TRUE(manager.isStarted());
    EXPECT_EQ(services.events.back(), "Live Game Start");
}

// Ann's ID 2 is lower than Bob's 3, so the start is hers to send. Messages are counted, not
// senders: Bob's fourth one triggers it. The start time sent is 7 seconds after the 1000.0 they
// carry.
TEST_F(LiveReceive, TheLowestLiveIDStartsOnceFourReadyMessagesAreCounted) {
    receiveOwnJoin();
    receiveJoin(3, "Bob");
    services.sent.clear();
    for (int i = 0; i < 3; ++i) receive("l,3,1000.0");
    EXPECT_TRUE(services.sent.empty());
    receive("l,3,1000.0");
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].message, "s,1007.000000");
}

// The recorded calls name the sender, not the target. The last field tells a stinger from a
// missile from version 3 on; in version 2 it is ignored. Other weapons are recorded as sender and
// then type, so type 2 from racer 4 gives "weapon 4 2".
TEST_F(LiveReceive, WeaponsFromOtherKnownRacersReachTheRaceScene) {
    fillThreeRacers();
    receive("a,3,1,3,4,1");  // stinger from Bob
    receive("a,3,1,3,2,0");  // missile from Bob at Ann
    receive("a,2,1,4,2,1");  // version 2: a missile even with a fifth field
    receive("a,3,2,4");      // nuke from Cy
    const std::vector<std::string> expected = {"stinger 3", "missile 3", "missile 4", "weapon 4 2"};
    EXPECT_EQ(race.calls, expected);
}

// Letter c goes to the world chat and b to the race chat. Driver 9 is one past the last skin and
// becomes 0, and a text ends at the next @, so "more" is lost.
TEST_F(LiveReceive, ChatLinesGoToTheirLogs) {
    receive("c@3@Bob@250@9@hello@more", "world");
    receive("b@3@Cy@1200@4@gg");
    ASSERT_EQ(services.chat.size(), 2u);
    EXPECT_EQ(services.chat[0].text, "hello");
    EXPECT_EQ(services.chat[0].driver, 0);
    EXPECT_EQ(services.chat[0].trophies, 250);
    EXPECT_FALSE(services.chat[0].race);
    EXPECT_EQ(services.chat[1].name, "Cy");
    EXPECT_TRUE(services.chat[1].race);
}

// Chat lines and joins take different paths, and both must cut a name to 19 characters.
TEST_F(LiveReceive, LongNamesAreCappedOnReceipt) {
    receive("c@3@" + std::string(40, 'B') + "@250@1@hi", "world");
    receiveJoin(3, std::string(30, 'C'));
    ASSERT_EQ(services.chat.size(), 1u);
    EXPECT_EQ(services.chat[0].name, std::string(19, 'B'));
    EXPECT_EQ(manager.getPlayerWithID(3)->getFacebookName(), std::string(19, 'C'));
}

// An invite is addressed by the player's numeric ID and a challenge by name, so those for 999 and
// for Cy are dropped. The dialog gets the inviter's ID for an invite but the room number for a
// challenge.
TEST_F(LiveReceive, InvitationsAddressedToThePlayerOpenTheDialog) {
    receive("i,100200300400,555666777,Bob Stone", "world");
    receive("i,999,555666777,Bob Stone", "world");
    receive("m,Ann,98765,Bob", "world");
    receive("m,Cy,98765,Bob", "world");
    ASSERT_EQ(services.invites.size(), 2u);
    EXPECT_EQ(services.invites[0].name, "Bob Stone");
    EXPECT_EQ(services.invites[0].id, "555666777");
    EXPECT_FALSE(services.invites[0].revenge);
    EXPECT_EQ(services.invites[1].name, "Bob");
    EXPECT_EQ(services.invites[1].id, "98765");
    EXPECT_TRUE(services.invites[1].revenge);
}

// An answer is accepted if it names either the player's room number or the player's own ID. Code 0
// means busy, followed by the seconds to wait, and 1 means rejected; the unknown code 7 shows no
// box.
TEST_F(LiveReceive, AnswersToTheOwnChallengeAreShown) {
    services.app.setMyRandomNumberRoom(98765);
    receive("d,3,98765,Bob,0,60", "world");
    receive("d,3,100200300400,Cy,1", "world");
    receive("d,3,98765,Dee,7", "world");
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].title, "Player Busy (wait 60s)");
    EXPECT_EQ(services.boxes[0].text, "Player currently in a race. Estimated to finish in 60 secs. Try again later.");
    EXPECT_EQ(services.boxes[1].title, "Challenge Rejected");
    EXPECT_EQ(services.app.getLastNameRejectedBy(), "Cy");
}

// Both names are needed: with either one empty, nothing is handed on.
TEST_F(LiveReceive, ReportsWithBothNamesAreHandedOn) {
    receive("e,3,Bob,Cy,2500", "world");
    receive("e,3,,Cy,2500", "world");
    receive("e,3,Bob,,2500", "world");
    ASSERT_EQ(services.reports.size(), 1u);
    EXPECT_EQ(services.reports[0], "Bob/Cy/2500");
}

// The channel is part of a case, because many of these messages would be valid on another one.
struct HostileCase {
    const char* name;
    std::string message;
    std::string channel;
};

// Room 1005_1 with Ann (2), Bob (3) and Cy (4); Ann's room number 0.
TEST_F(LiveReceive, MalformedAndHostileMessagesChangeNothing) {
    // With three racers known, a message can fail for one reason alone: a wrong channel, an
    // unknown sender, or a claim to be the player. The room number is left at 0, so a decline
    // naming room 0 must be refused even though the numbers are equal.
    fillThreeRacers();
    const std::string world = "world";
    const HostileCase cases[] = {
        {"empty", "", kRoom},
        {"unknown letter", "q,1,2", kRoom},
        {"too long", "j,3,uuid-e,1,Eve,1,1,1,1,1," + std::string(300, 'x'), kRoom},
        {"join on another room", "j,3,uuid-e,1,Eve,1,1,1,1,1", "1005_2"},
        {"join on world", "j,3,uuid-e,1,Eve,1,1,1,1,1", world},
        {"join under the own id", "j,3,uuid-e,2,Eve,1,1,1,1,1", kRoom},
        {"ready with an infinite time", "l,3,inf", kRoom},
        {"ready on world", "l,3,1000.0", world},
        {"start that is not a number", "s,nan", kRoom},
        {"start on another room", "s,1007.0", "1005_2"},
        {"finish that is not a number", "f,3,nan", kRoom},
        {"finish that overflows", "f,3,1e999", kRoom},
        {"finish of an unknown racer", "f,9,60.0", kRoom},
        {"finish claimed for the player", "f,2,60.0", kRoom},
        {"level in a public room", "z,5", kRoom},
        {"position on world", "p,3,1,2,3", world},
        {"lobby number on a room", "r, 1005, 7", kRoom},
        {"world chat on a room", "c@3@Eve@1@1@hi", kRoom},
        {"race chat on world", "b@3@Eve@1@1@hi", world},
        {"presence on a room", "w,1,Eve,1,1,Eve", kRoom},
        {"invite with a non-decimal inviter", "i,100200300400,lobby,Eve", world},
        {"invite with a zero-padded inviter", "i,100200300400,007,Eve", world},
        {"challenge with a negative room", "m,Ann,-5,Eve", world},
        {"challenge with a padded room", "m,Ann,0042,Eve", world},
        {"challenge on a room", "m,Ann,98765,Eve", kRoom},
        {"decline naming room 0", "d,3,0,Eve,1", world},
        {"decline of someone else", "d,3,424242,Eve,1", world},
        {"stinger from an unknown racer", "a,3,1,9,3,1", kRoom},
        {"missile claimed from the player", "a,3,1,2,3,0", kRoom},
        {"missile at an unknown racer", "a,3,1,3,9,0", kRoom},
        {"nuke from an unknown racer", "a,3,2,9", kRoom},
        {"weapon on world", "a,3,2,3", world},
        {"report without names", "e,3", world},
        {"only a letter", "j", kRoom},
        {"only separators", "j,,,,,,,,,,,", kRoom},
    };
    for (const HostileCase& c : cases) {
        // A new snapshot per case keeps one failing message from making the later ones fail too.
        const std::string before = snapshot();
        receive(c.message, c.channel);
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

}  // namespace
