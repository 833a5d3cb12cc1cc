/*
 * Checks who sends the start of a live race, when it is sent and what a received start does.
 * StartRules runs one body over a table of rooms and counts the "s" messages published after a
 * number of ready messages. StartFlow follows single races through a listener that counts
 * countdowns. Publishing merely records a message, so a test has to feed a sent start back to the
 * manager itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/live/LivePlayer.h"
#include "Classes/live/LiveRaceListener.h"
#include "tests/ghosts/GhostRoom.h"

namespace {

// A race scene that counts the countdowns it was asked to run.
class CountdownRace : public LiveRaceListener {
public:
    void liveGameStart(double) override { ++countdowns; }
    void livePositionData(const std::string&) override {}
    void stingerKill(int) override {}
    void missleKill(int) override {}
    void noTargetWeapon(int, int) override {}
    float raceClock() const override { return 0; }
    int countdowns = 0;
};

struct StartCase {
    const char* name;
    int myID;
    std::vector<int> racers;
    int readies;       // ready messages received from the racers, in list order
    bool privateRoom;  // this client chose the level
    int startsSent;
};

class StartRules : public GhostRoom, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartRules, TheRightRacerSendsTheStart) {
    const StartCase& c = GetParam();
    manager.setMyLiveID(c.myID);
    for (int id : c.racers) join(id);
    if (c.privateRoom) {
        manager.setPrivateGame(true);
        manager.sendLoadLevelPrivateGame();
    }
    // Joining and choosing a level may publish too, so the record is emptied to count just what
    // the ready messages cause.
    services.sent.clear();
    for (int i = 0; i < c.readies; ++i) receiveReady(c.racers[i % c.racers.size()]);
    EXPECT_EQ(services.countSent('s'), c.startsSent);
}

// In the public rooms of four, own ID 2 is the lowest of 2 to 5 and sends, but not when racer 1 is
// present. In the private rooms the own ID 3 is not the lowest, yet sends because this client
// chose the level.
INSTANTIATE_TEST_SUITE_P(
    Rooms, StartRules,
    ::testing::Values(StartCase{"PublicFourLowestID", 2, {2, 3, 4, 5}, 4, false, 1},
                      StartCase{"PublicFourNotLowest", 2, {1, 2, 3, 4}, 4, false, 0},
                      StartCase{"PublicFourBeforeTheFourth", 2, {2, 3, 4, 5}, 3, false, 0},
                      StartCase{"PublicThreeWaitsForTheForcedStart", 2, {2, 3, 4}, 3, false, 0},
                      StartCase{"PublicTwoWaitsForTheForcedStart", 2, {2, 3}, 2, false, 0},
                      StartCase{"PrivateRoomOfThreeByTheLevelChooser", 3, {2, 3, 4}, 3, true, 1},
                      StartCase{"PrivateRoomNotYetAllReady", 3, {2, 3, 4}, 2, true, 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class StartFlow : public GhostRoom {
protected:
    CountdownRace race;
};

TEST_F(StartFlow, ABotRaceStartsOnTheOwnReadyMessage) {
    manager.setMyLiveID(1);
    manager.setRaceListener(&race);
    for (int id : {1, 2, 3, 4}) join(id);
    for (int id : {2, 3, 4}) manager.getPlayerWithID(id)->setMyBot(true);
    services.sent.clear();
    // No message is fed back here, so the countdown has to start within this call.
    manager.sendReadyMessage();
    EXPECT_TRUE(services.sent.empty()) << "a bot race keeps its messages";
    EXPECT_TRUE(manager.isStarted());
    EXPECT_EQ(race.countdowns, 1);
    // The manager sits in the base class and outlives race, so the listener is taken away before
    // race is destroyed.
    manager.setRaceListener(nullptr);
}

TEST_F(StartFlow, TheForcedStartSendsOnlyBeforeTheRaceStarted) {
    manager.setRaceListener(&race);
    for (int id : {2, 3}) join(id);
    services.sent.clear();
    manager.forceStart();
    // An assertion that ends the test is needed, since back() on an empty vector is undefined.
    ASSERT_EQ(services.countSent('s'), 1);
    receive(services.sent.back());
    EXPECT_EQ(race.countdowns, 1);
    manager.forceStart();
    // Neither a second forced start nor another start message may run the countdown again once the
    // race has started.
    receive("s,1007.0");
    EXPECT_EQ(services.countSent('s'), 1);
    EXPECT_EQ(race.countdowns, 1) << "later starts are ignored";
    manager.setRaceListener(nullptr);
}

TEST_F(StartFlow, AStartBeforeTheRaceSceneExistsIsDropped) {
    // No listener is set, so nothing could run a countdown and the manager must stay unstarted.
    for (int id : {2, 3}) join(id);
    receive("s,1007.0");
    EXPECT_FALSE(manager.isStarted());
}

}  // namespace
