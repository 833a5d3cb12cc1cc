/*
 * Checks how the live manager ranks racers, marks silent ones as disconnected and decides that a
 * race is over. The fixture fills a four-racer room through join messages and then sets positions,
 * finish times and last update times by hand. Tests pass the own x position and the race time to
 * updateRaceStandings, so silence is simulated by numbers and no real time passes. Finishes of
 * opponents arrive as "f" messages, against a race clock fixed at 60 seconds.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/live/LivePlayer.h"
#include "Classes/live/LiveRaceListener.h"
#include "tests/ghosts/GhostRoom.h"

namespace {

// A race that has run for a minute, against which reported finishes are checked.
class MinuteRace : public LiveRaceListener {
public:
    void liveGameStart(double) override {}
    void livePositionData(const std::string&) override {}
    void stingerKill(int) override {}
    void missleKill(int) override {}
    void noTargetWeapon(int, int) override {}
    float raceClock() const override { return 60; }
};

class Standings : public GhostRoom {
protected:
    Standings() { manager.setRaceListener(&race); }
    // Racers 1, 2 (this client), 3 and 4, all heard from at race time 0;
    // the opponents drive ghosts.
    void fillRoom() {
        // A last update time of 0 makes an opponent's silence equal to the race time that a test
        // passes in later.
        for (int id : {1, 2, 3, 4}) join(id)->setLastUpdateTime(0);
        b2BodyDef def;
        for (int id : {1, 3, 4}) racer(id)->setGhostBody(world.CreateBody(&def));
    }
    // The manager belongs to the base class and is destroyed after world, and a b2World frees its
    // bodies with itself. The players therefore let go of their bodies here, while those still
    // exist.
    ~Standings() override {
        for (LivePlayer* p : manager.getLivePlayers()) p->setGhostBody(nullptr);
    }
    LivePlayer* racer(int id) { return manager.getPlayerWithID(id); }
    b2World world{b2Vec2(0, -10)};
    MinuteRace race;
    std::vector<int> order() const {
        std::vector<int> ids;
        for (const LivePlayer* p : manager.getLivePlayers()) ids.push_back(p->getLiveID());
        return ids;
    }
};

struct OrderCase {
    // A finish time of 0 stands for a racer still on the track; aFirst is the expected answer to
    // "does a sort before b".
    float finishA, xA, finishB, xB;
    bool aFirst;
};

TEST_F(Standings, CompareByXOrdersFinishedRacingAndOut) {
    const OrderCase cases[] = {
        {65, 0, 70, 0, true},      // two finishers by time
        {70, 0, 65, 0, false},
        {65, 0, 999, 0, true},     // a finisher before a give-up
        {999, 900, 0, 100, false}, // a give-up after everyone still racing
        {0, 100, 1001, 900, true},
        {0, 800, 0, 500, true},    // racing: the furthest first
        {0, 500, 0, 800, false},
        {65, 100, 0, 500, false},  // a finisher against one racing: by x
    };
    LivePlayer* a = join(1);
    LivePlayer* b = join(3);
    // The same two players serve all cases, so each round sets all four values and nothing carries
    // over from the round before.
    for (const OrderCase& c : cases) {
        a->setFinishTime(c.finishA);
        a->setLocalPlayerXPos(c.xA);
        b->setFinishTime(c.finishB);
        b->setLocalPlayerXPos(c.xB);
        EXPECT_EQ(VornLiveManager::compareByX(a, b), c.aFirst)
            << c.finishA << "@" << c.xA << " vs " << c.finishB << "@" << c.xB;
    }
}

TEST_F(Standings, CompareByFinishTimePutsRacersStillOutLast) {
    LivePlayer* a = join(1);
    LivePlayer* b = join(3);
    a->setFinishTime(61.5f);
    // As a plain number 0 would sort before 61.5, so the comparison has to treat it as "no time
    // yet" and put that racer last.
    b->setFinishTime(0);
    EXPECT_TRUE(VornLiveManager::compareByFinishTime(a, b));
    EXPECT_FALSE(VornLiveManager::compareByFinishTime(b, a));
    b->setFinishTime(50);
    EXPECT_FALSE(VornLiveManager::compareByFinishTime(a, b));
    EXPECT_TRUE(VornLiveManager::compareByFinishTime(b, a));
    b->setFinishTime(61.5f);
    EXPECT_TRUE(VornLiveManager::compareByFinishTime(a, b)) << "a tie goes to the lower live ID on every client";
    // Both directions are checked because a sort needs a strict order: for a tie, exactly one of
    // the two calls may return true.
    EXPECT_FALSE(VornLiveManager::compareByFinishTime(b, a));
}

TEST_F(Standings, UpdateSortsByStandingAndPlacesTheOwnCar) {
    fillRoom();
    racer(1)->setLocalPlayerXPos(500);
    racer(3)->setLocalPlayerXPos(800);
    racer(4)->setFinishTime(999);
    // The own x of 600 falls between 800 and 500, which gives the order 3, 2, 1; racer 4 comes
    // last through its 999. Places count from 1, so the own car is at 2.
    EXPECT_FALSE(manager.updateRaceStandings(600, 5));
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(manager.getPlayerPos(racer(2)), 2);
    EXPECT_EQ(manager.getLeaderNotFinished(), racer(3));
}

TEST_F(Standings, ASilentRacerIsDisconnectedAfterTenSecondsOfRaceTime) {
    fillRoom();
    racer(3)->setLastUpdateTime(19.5f);
    // At race time 9 racers 1 and 4 have been silent for 9 seconds, and racer 3's last update
    // still lies ahead. At 30 racer 3 has been silent for 30 - 19.5 = 10.5 seconds, just over the
    // limit.
    manager.updateRaceStandings(0, 9);
    EXPECT_EQ(racer(3)->getFinishTime(), 0);
    manager.updateRaceStandings(0, 30);
    EXPECT_EQ(racer(3)->getFinishTime(), LivePlayer::kDisconnectedTime);
    EXPECT_EQ(racer(2)->getFinishTime(), 0) << "the own record is never marked";
}

TEST_F(Standings, ARacerThatReportedItsFinishIsNotDisconnected) {
    fillRoom();
    receive("f,3,61.5");
    manager.updateRaceStandings(0, 30);
    EXPECT_EQ(racer(3)->getFinishTime(), 61.5f);
    EXPECT_EQ(racer(3)->getLocalFinishTime(), 61.5f);
}

TEST_F(Standings, BotsAreNeverDisconnected) {
    fillRoom();
    // One bot in the room is enough: racer 1 is no bot and has been silent for 60 seconds, yet
    // stays unmarked.
    racer(3)->setMyBot(true);
    EXPECT_FALSE(manager.updateRaceStandings(0, 60));
    EXPECT_EQ(racer(1)->getFinishTime(), 0);
}

TEST_F(Standings, ThisClientIsCutOffWhenEveryOpponentFellSilent) {
    fillRoom();
    // A last update at 50 lies after the race time of 30, so racer 4 counts as heard from. Setting
    // it back to 0 makes all three opponents silent for 30 seconds.
    racer(4)->setLastUpdateTime(50);
    EXPECT_FALSE(manager.updateRaceStandings(0, 30)) << "two of three opponents silent";
    racer(4)->setLastUpdateTime(0);
    EXPECT_TRUE(manager.updateRaceStandings(0, 30));
    EXPECT_TRUE(manager.imDisconnected());
}

TEST_F(Standings, TheRaceIsDoneWhenEveryRacerHasATime) {
    fillRoom();
    manager.sendEndGameMessage(70);
    EXPECT_FALSE(manager.allPlayersDone());
    receive("f,1,999");
    // With its last update at 0, racer 1 has been quiet for exactly kGiveUpQuietSeconds, so the
    // limit itself already counts as quiet.
    manager.updateRaceStandings(0, VornLiveManager::kGiveUpQuietSeconds);
    EXPECT_EQ(racer(1)->getFinishTime(), VornLiveManager::kGaveUpTime) << "a give-up counts once the racer is quiet";
    receive("f,3,61.5");
    EXPECT_EQ(racer(3)->getFinishTime(), 61.5f) << "a real finish counts at once too";
    EXPECT_FALSE(manager.allPlayersDone());
    // Racer 4 is the one racer without a time at this point; the times of the others must survive
    // the call.
    manager.setAllNonFinishedPlayersAsDisconnected();
    EXPECT_EQ(racer(4)->getFinishTime(), LivePlayer::kDisconnectedTime);
    EXPECT_EQ(racer(3)->getFinishTime(), 61.5f);
    EXPECT_TRUE(manager.allPlayersDone());
}

TEST_F(Standings, ALateJoinerWithoutAGhostFinishesWithItsReportedTime) {
    fillRoom();
    racer(4)->setGhostBody(nullptr);
    receive("f,4,58.25");
    EXPECT_EQ(racer(4)->getFinishTime(), 58.25f);
}

TEST_F(Standings, RacersAheadAreTheNearestFirstAndOnlyInLiveRaces) {
    fillRoom();
    racer(1)->setLocalPlayerXPos(900);
    racer(3)->setLocalPlayerXPos(700);
    racer(4)->setLocalPlayerXPos(100);
    EXPECT_EQ(manager.getPlayerAheadOfMe(500, 1), racer(3));
    LivePlayer *a, *b, *c;
    // The single lookup gives the nearest racer ahead, at 700. The three slots are filled from the
    // front of the race instead, 900 and then 700, and a slot left over becomes null.
    manager.getPlayersAheadOfMe(500, 1, a, b, c);
    EXPECT_EQ(a, racer(1));
    EXPECT_EQ(b, racer(3));
    EXPECT_EQ(c, nullptr);
    // Racer 2 gets no position directly in this test; its place ahead of racer 4 rests on the 500
    // passed in above.
    EXPECT_EQ(manager.getPlayerAheadOfGhost(racer(4)), racer(2));
    manager.getPlayersAheadOfGhost(racer(3), a, b, c);
    EXPECT_EQ(a, racer(1));
    EXPECT_EQ(b, nullptr);
    services.app.setMatchType(0);
    EXPECT_EQ(manager.getPlayerAheadOfMe(500, 1), nullptr);
    EXPECT_EQ(manager.getPlayerAheadOfGhost(racer(4)), nullptr);
}

}  // namespace
