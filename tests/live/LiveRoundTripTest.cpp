/*
 * Checks that one manager understands what another one publishes. Ann's manager sends through its
 * recording services, deliverToBob replays the recorded messages into Bob's manager, and the
 * checks read Bob's manager, services and race. Traffic runs one way: what Bob answers stays in
 * his own services. No message text is written out for Ann's side, so a change of format passes as
 * long as sender and reader change together.
 */
#include <functional>

#include "Classes/live/LivePlayer.h"
#include "tests/live/LiveRoomFixture.h"

namespace {

// Ann (racer 2, the fixture's client) sends; Bob (racer 3) receives what
// she published, on the channel she published it on.
class LiveRoundTrip : public LiveRoomFixture {
protected:
    LiveRoundTrip() {
        GameApplication& app = bobServices.app;
        app.setMyFacebookName("Bob");
        app.setMyFacebookID("555666777");
        // The rejection case addresses this number, and the invite case the Facebook ID above.
        app.setMyRandomNumberRoom(98765);
        bobServices.clientId = "uuid-b";
        // This is Ann's Facebook ID, the one her invite carries.
        bobServices.friends = {"100200300400"};
        bob.setMyUUID("uuid-b");
        bob.setMyChannel(kRoom);
        bob.setMyLiveID(3);
        bob.setRaceListener(&bobRace);
        bobRace.clock = 58;
        // Each manager is told of both seats by hand, except that Bob's gets only his own join;
        // Ann's reaches him through deliverToBob.
        receiveOwnJoin();
        receiveJoin(3, "Bob");
        bob.liveData("j,3,uuid-b,3,Bob,1,2,3,1500,4", kRoom);
    }

    // Hands Bob everything Ann published since the last call.
    void deliverToBob() {
        // Leaves only the answers to this delivery in Bob's sent list, which the world case
        // counts. His chat, boxes and invites keep growing, so the checks look at the last entry.
        bobServices.sent.clear();
        for (const RecordingLiveServices::Sent& s : services.sent) bob.liveData(s.message, s.channel);
        // Without this the next call would hand Bob the same messages again.
        services.sent.clear();
    }

    RecordingLiveServices bobServices;
    VornLiveManager bob{bobServices};
    RecordingRace bobRace;
};

struct RoundTripCase {
    const char* name;
    std::function<void(VornLiveManager& ann)> send;
    std::function<void(const VornLiveManager& bob, const RecordingLiveServices& seen, const RecordingRace& race)>
        check;
};

TEST_F(LiveRoundTrip, EveryMessageIsReadBackAsItWasSent) {
    // The cases share both managers and run in this order. The join comes first because later
    // checks look up racer 2 on Bob's side, and an entry left by one case is still there for the
    // next.
    const RoundTripCase cases[] = {
        {"join", [](VornLiveManager& ann) { ann.sendJoinMessage(); },
         [](const VornLiveManager& b, const RecordingLiveServices&, const RecordingRace&) {
             const LivePlayer* ann = b.getPlayerWithID(2);
             ASSERT_NE(ann, nullptr);
             EXPECT_EQ(ann->getFacebookName(), "Ann");
             EXPECT_EQ(ann->getUniqueID(), "uuid-a");
             EXPECT_EQ(ann->getDriverSkin(), 3);
             EXPECT_EQ(ann->getCarSkin(), 12);
             EXPECT_EQ(ann->getWheelSkin(), 5);
             EXPECT_EQ(ann->getFireSkin(), 7);
             EXPECT_EQ(ann->getPlayerRanking(), 2500);
         }},
        {"ready", [](VornLiveManager& ann) { ann.sendReadyMessage(); },
         [](const VornLiveManager& b, const RecordingLiveServices&, const RecordingRace&) {
             EXPECT_EQ(b.getReadyCount(), 1);
         }},
        {"start", [](VornLiveManager& ann) { ann.sendStartGameMessage(); },
         [](const VornLiveManager& b, const RecordingLiveServices&, const RecordingRace& race) {
             EXPECT_TRUE(b.isStarted());
             EXPECT_EQ(race.calls.back(), "start 5");
         }},
        {"finish", [](VornLiveManager& ann) { ann.sendEndGameMessage(57.3); },
         [](const VornLiveManager& b, const RecordingLiveServices&, const RecordingRace&) {
             // The time travels as text and is stored as a float, hence the comparison with 57.3f.
             // A real finish sets both times at once, unlike the give-up tested below.
             EXPECT_FLOAT_EQ(b.getPlayerWithID(2)->getLocalFinishTime(), 57.3f);
             EXPECT_FLOAT_EQ(b.getPlayerWithID(2)->getFinishTime(), 57.3f);
         }},
        {"position", [](VornLiveManager& ann) { ann.positionUpdate("p,2,10,20,0,0,0,0,-9.5,1,2"); },
         [](const VornLiveManager&, const RecordingLiveServices&, const RecordingRace& race) {
             // The race gets the message text unchanged, not parsed values.
             EXPECT_EQ(race.calls.back(), "position p,2,10,20,0,0,0,0,-9.5,1,2");
         }},
        {"world", [](VornLiveManager& ann) { ann.sendWorldMessage(false); },
         [](const VornLiveManager&, const RecordingLiveServices& seen, const RecordingRace&) {
             EXPECT_EQ(seen.chat.back().text, "Joined World");
             EXPECT_EQ(seen.chat.back().name, "Ann");
             // The banner shows the full name, while the chat line above shows the nickname.
             EXPECT_EQ(seen.onlineBanners.back(), "Ann Lee/2500/3");
             ASSERT_EQ(seen.sent.size(), 1u);
             // Bob answers by himself. He was given no full name, so his nickname fills that
             // field, and the zeros are his ranking and driver.
             EXPECT_EQ(seen.sent[0].message, "y,555666777,Bob,0,0");
         }},
        {"world chat", [](VornLiveManager& ann) { ann.sendChatMessage("hi all", false); },
         [](const VornLiveManager&, const RecordingLiveServices& seen, const RecordingRace&) {
             EXPECT_EQ(seen.chat.back().text, "hi all");
             EXPECT_EQ(seen.chat.back().trophies, 2500);
             EXPECT_EQ(seen.chat.back().driver, 3);
             EXPECT_FALSE(seen.chat.back().race);
         }},
        {"race chat", [](VornLiveManager& ann) { ann.sendChatMessage("gg", true); },
         [](const VornLiveManager&, const RecordingLiveServices& seen, const RecordingRace&) {
             EXPECT_EQ(seen.chat.back().text, "gg");
             EXPECT_TRUE(seen.chat.back().race);
         }},
        {"report", [](VornLiveManager& ann) { ann.reportName("Cy"); },
         [](const VornLiveManager&, const RecordingLiveServices& seen, const RecordingRace&) {
             // The reported name comes first, then the reporter and the reporter's ranking.
             EXPECT_EQ(seen.reports.back(), "Cy/Ann/2500");
         }},
        {"invite", [](VornLiveManager& ann) { ann.sendInvite("555666777"); },
         [](const VornLiveManager&, const RecordingLiveServices& seen, const RecordingRace&) {
             // back() on an empty vector is undefined, so an invite that never arrived has to end
             // the check here.
             ASSERT_FALSE(seen.invites.empty());
             EXPECT_EQ(seen.invites.back().name, "Ann Lee");
             EXPECT_EQ(seen.invites.back().id, "100200300400");
             EXPECT_FALSE(seen.invites.back().revenge);
         }},
        {"challenge", [](VornLiveManager& ann) { ann.sendInviteRevenge("Bob"); },
         [](const VornLiveManager&, const RecordingLiveServices& seen, const RecordingRace&) {
             ASSERT_FALSE(seen.invites.empty());
             // The invite case has already left an entry from "Ann Lee"; the nickname and the
             // revenge flag show that this one is new.
             EXPECT_EQ(seen.invites.back().name, "Ann");
             EXPECT_TRUE(seen.invites.back().revenge);
         }},
        {"rejection", [](VornLiveManager& ann) { ann.ignoreInvite("98765"); },
         [](const VornLiveManager&, const RecordingLiveServices& seen, const RecordingRace&) {
             EXPECT_EQ(seen.boxes.back().title, "Challenge Rejected");
             EXPECT_EQ(seen.app.getLastNameRejectedBy(), "Ann");
         }},
        {"missile", [](VornLiveManager& ann) { ann.fireMissle(ann.getPlayerWithID(3), false); },
         [](const VornLiveManager&, const RecordingLiveServices&, const RecordingRace& race) {
             // The number is the shooter's ID, not that of the target, racer 3.
             EXPECT_EQ(race.calls.back(), "missile 2");
         }},
        {"stinger", [](VornLiveManager& ann) { ann.fireMissle(nullptr, true); },
         [](const VornLiveManager&, const RecordingLiveServices&, const RecordingRace& race) {
             // A stinger is fired without a target, so a null player is valid here.
             EXPECT_EQ(race.calls.back(), "stinger 2");
         }},
        {"mine", [](VornLiveManager& ann) { ann.fireNoTargetWeapon(4); },
         [](const VornLiveManager&, const RecordingLiveServices&, const RecordingRace& race) {
             // The race sees the shooter before the weapon, the reverse of the message "a,3,4,2".
             EXPECT_EQ(race.calls.back(), "weapon 2 4");
         }},
    };
    // Drops what Ann published during setup, so that the first delivery holds the join case alone.
    services.sent.clear();
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(manager);
        // If nothing was sent, a check could still pass on what an earlier case left behind.
        ASSERT_FALSE(services.sent.empty());
        deliverToBob();
        c.check(bob, bobServices, bobRace);
    }
}

// Bob notes 999 as the local finish time at once, and it counts as the finish time after
// updateRaceStandings has seen kGiveUpQuietSeconds of silence. The sent list is not cleared first,
// so anything Ann published during setup reaches Bob ahead of the finish.
TEST_F(LiveRoundTrip, AGiveUpIsReadBackOnceTheRacerIsQuiet) {
    manager.sendEndGameMessage(999);
    deliverToBob();
    EXPECT_FLOAT_EQ(bob.getPlayerWithID(2)->getLocalFinishTime(), 999.0f);
    bob.updateRaceStandings(0, VornLiveManager::kGiveUpQuietSeconds);
    EXPECT_FLOAT_EQ(bob.getPlayerWithID(2)->getFinishTime(), 999.0f);
}

TEST_F(LiveRoundTrip, APrivateLevelIsReadBack) {
    RecordingLobby* bobLobby = new RecordingLobby();
    bob.joinPrivateGame(kRoom, bobLobby, false);
    bob.setMyLiveID(3);
    bob.liveData("j,3,uuid-b,3,Bob,1,2,3,1500,4", kRoom);
    manager.joinPrivateGame(kRoom, lobby, false);
    // Makes the level message entry 0, whatever joining the room published.
    services.sent.clear();
    manager.sendLoadLevelPrivateGame();
    // Has to be a copy, since deliverToBob empties the list it comes from.
    const std::string sent = services.sent.at(0).message;
    deliverToBob();
    ASSERT_EQ(bobLobby->levels.size(), 1u);
    // The level is not fixed in advance, so the message is rebuilt from what Bob loaded: level 7
    // has to have been sent as "z,7".
    EXPECT_EQ("z," + std::to_string(bobLobby->levels[0]), sent);
    // Bob's manager lives until the fixture is destroyed, so it must forget this lobby before the
    // release.
    bob.setLoadingScreenNULL();
    bobLobby->release();
}

}  // namespace
