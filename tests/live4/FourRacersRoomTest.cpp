#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/live/WinnersRewards.h"
#include "tests/live4/LiveRoom.h"

namespace {

constexpr int kRacers = LiveRoom::kRacers;
// Every client reports each racer's own race clock at its finish; clients
// may differ by a frame or two in reading it.
constexpr double kFinishTimeTolerance = 0.1;
// What a new player holds before the first race.
constexpr int kStartingCoins = 200;
constexpr int kStartingTrophies = 0;

// Four autoplaying programs on one private redis-server: they should meet
// in one room, race, each see every finish, agree on the times and pay by
// the same finishing order.
class FourRacersRoom : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!LiveRoom::serverInstalled()) return;
        room_ = std::make_unique<LiveRoom>();
        started_ = room_->run();
    }
    static void TearDownTestSuite() { room_.reset(); }

    void SetUp() override {
        if (!LiveRoom::serverInstalled()) GTEST_SKIP() << "redis-server is not installed";
        ASSERT_TRUE(started_) << "redis-server or vorn-race did not start: " << VORN_PROGRAM;
        for (int i = 0; i < kRacers; ++i) {
            ASSERT_FALSE(room_->hung(i)) << "P" << i + 1 << " did not end in time\n" << room_->logs();
            ASSERT_TRUE(room_->racer(i).exitedCleanly()) << "P" << i + 1 << "\n" << room_->logs();
            ASSERT_FALSE(room_->report(i).empty()) << "P" << i + 1 << "\n" << room_->logs();
        }
    }

    static const LiveReport& report(int i) { return room_->report(i); }

    static std::unique_ptr<LiveRoom> room_;
    static bool started_;
};

std::unique_ptr<LiveRoom> FourRacersRoom::room_;
bool FourRacersRoom::started_ = false;

std::string orderText(const std::vector<int>& order) {
    std::string text;
    for (int id : order) text += std::to_string(id) + " ";
    return text;
}

TEST_F(FourRacersRoom, AllMeetInOneRoomOfFour) {
    const std::string channel = report(0).field("channel");
    EXPECT_NE(channel, "(missing)") << report(0).text();
    EXPECT_NE(channel, "\"\"") << report(0).text();
    for (int i = 0; i < kRacers; ++i) {
        EXPECT_EQ(report(i).field("channel"), channel) << report(i).text();
        EXPECT_EQ(report(i).number("racers"), kRacers) << report(i).text();
    }
}

TEST_F(FourRacersRoom, EachHoldsItsOwnLiveIdFromOneToFour) {
    std::set<int> ids;
    for (int i = 0; i < kRacers; ++i) ids.insert(report(i).number("local_live_id"));
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(FourRacersRoom, EachRacesTheSameLevelAndSeesEveryFinish) {
    const std::string level = report(0).field("level");
    for (int i = 0; i < kRacers; ++i) {
        EXPECT_EQ(report(i).field("level"), level) << report(i).text();
        EXPECT_EQ(report(i).field("state"), "\"finished\"") << report(i).text();
        EXPECT_EQ(report(i).field("screen"), "\"VornMenu\"") << report(i).text();
        const std::map<int, double> times = report(i).finishTimes();
        ASSERT_EQ(times.size(), static_cast<size_t>(kRacers)) << report(i).text();
        for (const auto& [id, seconds] : times) {
            EXPECT_GT(seconds, 0) << "racer " << id << ": " << report(i).text();
            EXPECT_LT(seconds, 800) << "racer " << id << " gave up or was lost: " << report(i).text();
        }
    }
}

TEST_F(FourRacersRoom, AllAgreeOnEveryFinishTimeAndTheOrder) {
    const std::map<int, double> first = report(0).finishTimes();
    for (int i = 1; i < kRacers; ++i) {
        const std::map<int, double> times = report(i).finishTimes();
        for (const auto& [id, seconds] : first) {
            ASSERT_EQ(times.count(id), 1u) << "P" << i + 1 << " lacks racer " << id << ": " << report(i).text();
            EXPECT_NEAR(times.at(id), seconds, kFinishTimeTolerance)
                << "racer " << id << " by P1 and by P" << i + 1 << ":\n" << report(0).text() << report(i).text();
        }
        EXPECT_EQ(orderText(report(i).finishingOrder()), orderText(report(0).finishingOrder()))
            << "P1 and P" << i + 1 << ":\n" << report(0).text() << report(i).text();
    }
}

TEST_F(FourRacersRoom, EachIsPaidForItsPlaceInTheFinishingOrder) {
    for (int i = 0; i < kRacers; ++i) {
        const int place = report(i).localPlace();
        ASSERT_GE(place, 1) << report(i).text();
        const WinnersRewards::Reward reward = WinnersRewards::forPlace(place, false, 0, 0);
        EXPECT_EQ(report(i).number("trophies"), kStartingTrophies + reward.trophies)
            << "P" << i + 1 << " in place " << place << ": " << report(i).text();
        EXPECT_EQ(report(i).number("coins") > kStartingCoins, reward.coins > 0)
            << "P" << i + 1 << " in place " << place << ": " << report(i).text();
        EXPECT_EQ(report(i).number("plays"), 1) << report(i).text();
    }
}

}  // namespace
