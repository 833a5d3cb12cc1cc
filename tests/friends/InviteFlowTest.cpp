/*
 * Plays invitations between real live managers over one in-process hub and checks the messages,
 * dialogs and rooms that result. A test makes one player send, calls deliver() so that the others
 * receive and answer, then reads what each client recorded. Challenges and friend invites share
 * the same path but differ in the room they lead to, so the busy and rejection tests run once for
 * each kind. Counts taken before a step matter, because joining the world channel may already have
 * published messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/live/LivePlayer.h"
#include "tests/friends/InviteClient.h"

namespace {

// Doubles as the room name of Ann's friend invites, whereas a challenge uses her random room
// number.
constexpr const char* kAnnId = "100200300400";
constexpr const char* kBobId = "555666777";

// Ann and Bob in "world" on one in-process hub; Eve is a third player who
// sends what she likes.
class InviteFlow : public ::testing::Test {
protected:
    // The hub is declared before the clients and so exists when their constructors join "world".
    // Its clock stands still at 1000, which keeps time out of the results.
    InviteFlow()
        : hub(std::make_shared<host::LocalLiveHub>([] { return 1000.0; })),
          ann(hub, "Ann", kAnnId),
          bob(hub, "Bob", kBobId),
          eve(hub, "Eve", "999888777") {
        // A fixed seed makes draws from the drand48 family repeat from run to run.
        srand48(11);
        deliver();
    }

    // Rounds of delivery, so that answers to answers arrive too.
    void deliver() {
        // Clients are served in the order Ann, Bob, Eve. If Bob answers Ann during a round, her
        // turn has passed, so she sees the answer in the next round at the earliest.
        for (int round = 0; round < 4; ++round) {
            for (InviteClient* client : {&ann, &bob, &eve}) client->frame();
        }
    }

    // Read this after the challenge is sent; the number must be nonzero by then.
    std::string annRoom() const { return std::to_string(ann.app.getMyRandomNumberRoom()); }

    // Both hosts of a private room are in it and see each other.
    void expectBothInRoom(const std::string& channel) {
        for (InviteClient* client : {&ann, &bob}) {
            EXPECT_EQ(client->manager.getMyChannel(), channel) << client->app.getMyFacebookName();
            // Two players means the client itself and the other one.
            EXPECT_EQ(client->manager.getLivePlayers().size(), 2u) << client->app.getMyFacebookName();
        }
    }

    // The level message of the room's host reaches both lobbies alike.
    void expectSameLevelOnBoth() {
        ann.manager.sendLoadLevelPrivateGame();
        deliver();
        // The size checks guard the indexing below. A failed ASSERT leaves only this helper, not
        // the calling test, so both callers use it as their last step.
        ASSERT_EQ(ann.lobby->levels.size(), 1u);
        ASSERT_EQ(bob.lobby->levels.size(), 1u);
        EXPECT_EQ(ann.lobby->levels[0], bob.lobby->levels[0]);
        EXPECT_GE(ann.lobby->levels[0], 1);
        EXPECT_LE(ann.lobby->levels[0], 12);
    }

    std::shared_ptr<host::LocalLiveHub> hub;
    InviteClient ann;
    InviteClient bob;
    InviteClient eve;
};

TEST_F(InviteFlow, AcceptedChallengeBringsBothIntoTheChallengersRoom) {
    ann.manager.sendInviteRevenge("Bob");
    deliver();
    EXPECT_EQ(ann.challengeLobbies, 1);
    ASSERT_NE(ann.app.getMyRandomNumberRoom(), 0);
    EXPECT_TRUE(ann.invites.empty()) << "the echo of her own challenge";
    EXPECT_TRUE(eve.invites.empty()) << "addressed to Bob";
    ASSERT_EQ(bob.invites.size(), 1u);
    EXPECT_EQ(bob.invites[0].name, "Ann");
    EXPECT_EQ(bob.invites[0].id, annRoom());
    EXPECT_TRUE(bob.invites[0].revenge);

    // Ann enters her own room too: sending the challenge opens the lobby, but joining is a
    // separate call. Bob then joins with the id and the kind he received.
    ann.manager.joinPrivateGame(annRoom(), ann.lobby, true);
    bob.acceptLastInvite();
    deliver();
    expectBothInRoom(annRoom());
    expectSameLevelOnBoth();
}

TEST_F(InviteFlow, AcceptedFriendInviteJoinsTheInvitersRoom) {
    ann.manager.sendInvite(kBobId);
    deliver();
    EXPECT_TRUE(eve.invites.empty());
    ASSERT_EQ(bob.invites.size(), 1u);
    // A friend invite carries the full name, built as nickname plus " Lee", where a challenge
    // carries the nickname alone.
    EXPECT_EQ(bob.invites[0].name, "Ann Lee");
    EXPECT_EQ(bob.invites[0].id, kAnnId);
    EXPECT_FALSE(bob.invites[0].revenge);

    // The last argument must match the kind of invite; false makes this a friend room, keyed by
    // Ann's id instead of a room number.
    ann.manager.joinPrivateGame(kAnnId, ann.lobby, false);
    bob.acceptLastInvite();
    deliver();
    expectBothInRoom(kAnnId);
    for (const LivePlayer* racer : bob.manager.getLivePlayers()) {
        if (racer->getFacebookName() == "Ann") {
            EXPECT_EQ(racer->getFullName(), "Ann Lee") << "a friend room shows full names";
        }
    }
    expectSameLevelOnBoth();
}

// The flag picks the call that sends the invite, the id expected in the answer and the suffix of
// the test name.
struct InviteCase {
    const char* name;
    bool revenge;
};
const InviteCase kInvites[] = {{"challenge", true}, {"friend invite", false}};

class InviteAnswers : public InviteFlow, public ::testing::WithParamInterface<InviteCase> {
protected:
    void invite() {
        if (GetParam().revenge) {
            ann.manager.sendInviteRevenge("Bob");
        } else {
            ann.manager.sendInvite(kBobId);
        }
        deliver();
    }
    // For a challenge this is valid only after invite(), which gives Ann her room number.
    std::string invitationId() const { return GetParam().revenge ? annRoom() : kAnnId; }
};

TEST_P(InviteAnswers, APlayerInARaceAnswersBusyWithoutADialog) {
    // Set before the invite arrives, because Bob's manager answers by itself during delivery.
    bob.app.setAvailableForRevenge(60);
    invite();
    EXPECT_TRUE(bob.invites.empty());
    ASSERT_FALSE(bob.sentOn("world").empty());
    // The answer names the invitation, then the answering player, then 0 for busy and the seconds
    // left. The same 60 turns up in both the title and the text of Ann's box.
    EXPECT_EQ(bob.sentOn("world").back(), "d,3," + invitationId() + ",Bob,0,60");
    ASSERT_EQ(ann.boxes.size(), 1u);
    EXPECT_EQ(ann.boxes[0].title, "Player Busy (wait 60s)");
    EXPECT_EQ(ann.boxes[0].text, "Player currently in a race. Estimated to finish in 60 secs. Try again later.");
}

TEST_P(InviteAnswers, ARejectionTellsTheInviterAndMarksTheDecliner) {
    invite();
    ASSERT_EQ(bob.invites.size(), 1u);
    bob.manager.ignoreInvite(bob.invites[0].id);
    deliver();
    // A rejection has 1 in place of the 0 and carries no seconds.
    EXPECT_EQ(bob.sentOn("world").back(), "d,3," + invitationId() + ",Bob,1");
    ASSERT_EQ(ann.boxes.size(), 1u);
    EXPECT_EQ(ann.boxes[0].title, "Challenge Rejected");
    EXPECT_EQ(ann.boxes[0].text, "Player rejected your challenge!");
    EXPECT_EQ(ann.app.getLastNameRejectedBy(), "Bob");
    EXPECT_TRUE(eve.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, InviteAnswers, ::testing::ValuesIn(kInvites),
                         [](const ::testing::TestParamInfo<InviteCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // table's "friend invite" with its space could not serve here.
                             return std::string(info.param.revenge ? "Challenge" : "FriendInvite");
                         });

TEST_F(InviteFlow, ABlockedPlayerCannotChallengeButCanStillBeChallenged) {
    ann.app.setSkinPowder(true);
    // Taken after the set-up traffic, so an equal count later proves that the refused challenge
    // published nothing.
    const size_t sentBefore = ann.sent.size();
    ann.manager.sendInviteRevenge("Bob");
    deliver();
    ASSERT_EQ(ann.boxes.size(), 1u);
    EXPECT_EQ(ann.boxes[0].title, "VS Blocked");
    EXPECT_EQ(ann.sent.size(), sentBefore);
    EXPECT_EQ(ann.challengeLobbies, 0);
    EXPECT_TRUE(bob.invites.empty());

    // The block covers sending only: Bob's challenge still reaches Ann as an invite.
    bob.manager.sendInviteRevenge("Ann");
    deliver();
    ASSERT_EQ(ann.invites.size(), 1u);
    EXPECT_EQ(ann.invites[0].name, "Bob");
}

TEST_F(InviteFlow, AnInviteWithoutAnOwnIdSendsNothing) {
    ann.app.setMyFacebookID("");
    const size_t sentBefore = ann.sent.size();
    ann.manager.sendInvite(kBobId);
    // The own id is restored so that the second attempt can fail only because of the target, which
    // is not a number.
    ann.app.setMyFacebookID(kAnnId);
    ann.manager.sendInvite("not-an-id");
    deliver();
    EXPECT_EQ(ann.sent.size(), sentBefore);
    EXPECT_TRUE(bob.invites.empty());
}

// Anyone on "world" can name Ann's room; only the challenged player's
// answer, well formed, on "world", counts.
TEST_F(InviteFlow, ForgedOrMalformedAnswersToAChallengeChangeNothing) {
    ann.manager.sendInviteRevenge("Bob");
    deliver();
    const std::string room = annRoom();
    // Each entry departs from a valid answer or challenge in one respect, such as the name, the
    // seconds, the answer code or the room number.
    const struct {
        const char* name;
        std::string message;
    } forged[] = {
        {"rejection by someone else", "d,3," + room + ",Eve,1"},
        {"busy by someone else", "d,3," + room + ",Eve,0,60"},
        {"busy with words for seconds", "d,3," + room + ",Bob,0,soon"},
        {"busy with a format directive", "d,3," + room + ",Bob,0,%s%n"},
        {"busy beyond a race", "d,3," + room + ",Bob,0,9999"},
        {"busy with a negative time", "d,3," + room + ",Bob,0,-5"},
        {"busy without seconds", "d,3," + room + ",Bob,0"},
        {"an unknown answer", "d,3," + room + ",Bob,7"},
        {"a challenge naming room 0", "m,Ann,0,Eve"},
        {"a challenge naming a negative room", "m,Ann,-5,Eve"},
    };
    for (const auto& f : forged) {
        eve.publish(f.message, "world");
    }
    deliver();
    EXPECT_TRUE(ann.boxes.empty()) << ann.boxes.front().title;
    EXPECT_TRUE(ann.invites.empty());
    EXPECT_EQ(ann.app.getLastNameRejectedBy(), "");

    // Handed straight to Ann's manager with her room as the channel. The text is a valid
    // rejection, so only the channel can be the reason it is ignored.
    ann.manager.liveData("d,3," + room + ",Bob,1", room);
    EXPECT_TRUE(ann.boxes.empty()) << "an answer off the world channel";

    // Shows that the refused messages did not use up the pending challenge: Bob's name with 45
    // seconds is still accepted, where 9999 was not.
    eve.publish("d,3," + room + ",Bob,0,45", "world");
    deliver();
    ASSERT_EQ(ann.boxes.size(), 1u) << "the well-formed answer still counts";
    EXPECT_EQ(ann.boxes[0].title, "Player Busy (wait 45s)");
}

}  // namespace
