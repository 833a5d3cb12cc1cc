/*
 * Runs four programs in one room, kills one of them during the race and checks how the other three
 * take the loss. The run happens once, in SetUpTestSuite, and its room is shared by the tests
 * through static members. SetUp then stops a test whose run did not get far enough, so the test
 * bodies can go straight to the reports and logs. The dropped racer's live id is worked out from
 * the ids the other reports leave free.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/live/WinnersRewards.h"
#include "tests/live4/LiveRoom.h"

namespace {

constexpr int kRacers = LiveRoom::kRacers;
// The racer that is killed in the race, by index.
constexpr int kDropped = 0;
// How long after its race has started the dropped racer is killed.
constexpr auto kRaceBeforeKill = std::chrono::seconds(3);
// The finish time a client gives a racer that fell silent in the race.
constexpr double kDisconnectedTime = 1001;
constexpr int kStartingTrophies = 0;

// Kills the dropped racer a few seconds after its race has started.
class DropAfterStart {
public:
    // The room calls this again and again while the programs run, so it keeps its progress in the
    // fields instead of waiting. One call sees the race start and sets the kill time; a later call
    // that finds this time passed does the kill, up to one polling step late.
    void operator()(LiveRoom& room) {
        if (dropped_) return;
        const auto now = std::chrono::steady_clock::now();
        if (!started_ && room.raceStarted(kDropped)) {
            started_ = true;
            killAt_ = now + kRaceBeforeKill;
        }
        if (started_ && now >= killAt_) {
            room.racer(kDropped).kill();
            dropped_ = true;
        }
    }
    bool dropped() const { return dropped_; }

private:
    bool started_ = false;
    bool dropped_ = false;
    // Holds a real time only once started_ is true. Before that it is the clock's epoch, which now
    // has already passed, so the kill has to test started_ as well.
    std::chrono::steady_clock::time_point killAt_;
};

// Four autoplaying programs in one room, one of them killed in the race:
// the other three should mark it disconnected, finish and be paid.
class RacerDropsOut : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without the server room_ stays null, and SetUp skips the tests before anything follows
        // the pointer.
        if (!LiveRoom::serverInstalled()) return;
        room_ = std::make_unique<LiveRoom>(LiveRoom::Seeds::Fixed);
        DropAfterStart drop;
        // run returns when the programs have ended. The lambda holds drop by reference because
        // std::function keeps a copy of what it is given: passing drop itself would leave
        // dropped() false on this object.
        started_ = room_->run([&drop](LiveRoom& room) { drop(room); });
        dropped_ = drop.dropped();
    }
    static void TearDownTestSuite() { room_.reset(); }

    void SetUp() override {
        // The skip has to come first, since the checks below use room_, which is null in that
        // case.
        if (!LiveRoom::serverInstalled()) GTEST_SKIP() << "redis-server is not installed";
        ASSERT_TRUE(started_) << "redis-server or vorn-race did not start: " << VORN_PROGRAM;
        ASSERT_TRUE(dropped_) << "P" << kDropped + 1 << " never started its race\n" << room_->logs();
        // The killed racer is left out, as no clean exit or report is asked of it. A fatal failure
        // here keeps the test body from running on a missing report.
        for (int i : remaining()) {
            ASSERT_FALSE(room_->hung(i)) << "P" << i + 1 << " did not end in time\n" << room_->logs();
            ASSERT_TRUE(room_->racer(i).exitedCleanly()) << "P" << i + 1 << "\n" << room_->logs();
            ASSERT_FALSE(room_->report(i).empty()) << "P" << i + 1 << "\n" << room_->logs();
        }
    }

    static std::vector<int> remaining() {
        std::vector<int> racers;
        for (int i = 0; i < kRacers; ++i) {
            if (i != kDropped) racers.push_back(i);
        }
        return racers;
    }

    // The dropped racer's live id: the one no remaining report holds.
    static int droppedLiveId() {
        // With reports holding 2, 3 and 4, the id 1 is left and returned. If two reports both held
        // 2 and the third 3, then 1 and 4 would be left, and the answer is 0, which is no racer's
        // id and stands for unknown.
        std::set<int> ids = {1, 2, 3, 4};
        for (int i : remaining()) ids.erase(room_->report(i).number("local_live_id"));
        return ids.size() == 1 ? *ids.begin() : 0;
    }

    static const LiveReport& report(int i) { return room_->report(i); }

    // Static because the test framework builds a new fixture object for each test, while the
    // costly run is made once.
    static std::unique_ptr<LiveRoom> room_;
    static bool started_, dropped_;
};

std::unique_ptr<LiveRoom> RacerDropsOut::room_;
bool RacerDropsOut::started_ = false;
bool RacerDropsOut::dropped_ = false;

TEST_F(RacerDropsOut, TheOthersRaceOnInTheRoomOfFour) {
    const std::string channel = report(remaining().front()).field("channel");
    for (int i : remaining()) {
        EXPECT_EQ(report(i).field("channel"), channel) << report(i).text();
        EXPECT_EQ(report(i).number("racers"), kRacers) << report(i).text();
    }
    EXPECT_NE(droppedLiveId(), 0) << "the remaining racers do not hold three different live ids";
}

TEST_F(RacerDropsOut, EachMarksTheSilentRacerDisconnectedOnce) {
    const int dropped = droppedLiveId();
    ASSERT_NE(dropped, 0);
    for (int i : remaining()) {
        const std::map<int, double> times = report(i).finishTimes();
        // The count is asserted first because at() throws on a missing key.
        ASSERT_EQ(times.count(dropped), 1u) << report(i).text();
        EXPECT_EQ(times.at(dropped), kDisconnectedTime) << "P" << i + 1 << ": " << report(i).text();
        const std::string log = room_->log(i);
        const size_t first = log.find("DISCONNECT DETECTED!");
        EXPECT_NE(first, std::string::npos) << "P" << i + 1 << "\n" << room_->logs();
        // When the first search finds nothing, first + 1 wraps round to 0, so this search covers
        // the whole log and passes; the check above is the one that fails then.
        EXPECT_EQ(log.find("DISCONNECT DETECTED!", first + 1), std::string::npos) << "P" << i + 1 << "\n"
                                                                                   << room_->logs();
    }
}

TEST_F(RacerDropsOut, TheOthersFinishAndAreBackAtTheMainMenu) {
    const int dropped = droppedLiveId();
    for (int i : remaining()) {
        // The expected values include the quotation marks, as field hands back a string together
        // with its quotes.
        EXPECT_EQ(report(i).field("state"), "\"finished\"") << report(i).text();
        EXPECT_EQ(report(i).field("screen"), "\"VornMenu\"") << report(i).text();
        const std::map<int, double> times = report(i).finishTimes();
        EXPECT_EQ(times.size(), static_cast<size_t>(kRacers)) << report(i).text();
        for (const auto& [id, seconds] : times) {
            // The dropped racer is skipped because its 1001 would break the upper limit of 800
            // that the finishers must keep.
            if (id == dropped) continue;
            EXPECT_GT(seconds, 0) << "racer " << id << ": " << report(i).text();
            EXPECT_LT(seconds, 800) << "racer " << id << " gave up or was lost: " << report(i).text();
        }
    }
}

TEST_F(RacerDropsOut, TheDroppedRacerIsLastAndEachIsPaidForItsPlace) {
    const int dropped = droppedLiveId();
    for (int i : remaining()) {
        const std::vector<int> order = report(i).finishingOrder();
        ASSERT_FALSE(order.empty()) << report(i).text();
        EXPECT_EQ(order.back(), dropped) << report(i).text();
        const int place = report(i).localPlace();
        // Places count from 1. Asserted before the place is used to look up a reward.
        ASSERT_GE(place, 1) << report(i).text();
        EXPECT_EQ(report(i).number("trophies"),
                  kStartingTrophies + WinnersRewards::forPlace(place, false, 0, 0).trophies)
            << "P" << i + 1 << " in place " << place << ": " << report(i).text();
    }
}

}  // namespace
