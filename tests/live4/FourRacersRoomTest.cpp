#include <gtest/gtest.h>

#include <chrono>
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
// How long the race runs before the forged messages go out.
constexpr auto kRaceBeforeForging = std::chrono::seconds(15);

// Once the race has run a while, sends on the room what no honest client
// sends: for every racer a finish far earlier than the race has run and a
// give-up, and a finish of a racer nobody announced.
class Forger {
public:
    void operator()(LiveRoom& room) {
        if (rooms_ > 0) return;
        const auto now = std::chrono::steady_clock::now();
        if (!started_ && room.raceStarted(0)) {
            started_ = true;
            forgeAt_ = now + kRaceBeforeForging;
        }
        if (!started_ || now < forgeAt_) return;
        for (int id = 1; id <= kRacers; ++id) {
            rooms_ = room.publishOnRooms("f," + std::to_string(id) + "," + std::to_string(id) + ".000000");
            room.publishOnRooms("f," + std::to_string(id) + ",999.000000");
        }
        room.publishOnRooms("f,2147483647,1.500000");
    }
    // The room channels the forged messages went to.
    int rooms() const { return rooms_; }

private:
    bool started_ = false;
    int rooms_ = 0;
    std::chrono::steady_clock::time_point forgeAt_;
};

// Where the four racers meet: one server, or a Redis Cluster of three
// nodes with the racers spread over them.
struct OneServer {
    static constexpr int kNodes = 1;
};
struct ThreeNodeCluster {
    static constexpr int kNodes = 3;
};

// Four autoplaying programs started unseeded, as players start them: they
// should meet in one room, race, each see every finish, agree on the times
// and pay by the same finishing order, whatever a forger sends mid-race.
template <typename Servers>
class FourRacersRoom : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!LiveRoom::serverInstalled(Servers::kNodes)) return;
        room_ = std::make_unique<LiveRoom>(LiveRoom::Seeds::Unseeded, Servers::kNodes);
        Forger forger;
        started_ = room_->run([&forger](LiveRoom& room) { forger(room); });
        forgedRooms_ = forger.rooms();
    }
    static void TearDownTestSuite() { room_.reset(); }

    void SetUp() override {
        if (!LiveRoom::serverInstalled(Servers::kNodes)) GTEST_SKIP() << "redis-server or redis-cli is not installed";
        ASSERT_TRUE(started_) << "redis-server or vorn-race did not start: " << VORN_PROGRAM;
        for (int i = 0; i < kRacers; ++i) {
            ASSERT_FALSE(room_->hung(i)) << "P" << i + 1 << " did not end in time\n" << room_->logs();
            ASSERT_TRUE(room_->racer(i).exitedCleanly()) << "P" << i + 1 << "\n" << room_->logs();
            ASSERT_FALSE(room_->report(i).empty()) << "P" << i + 1 << "\n" << room_->logs();
        }
    }

    const LiveReport& report(int i) const { return room_->report(i); }

    static std::unique_ptr<LiveRoom> room_;
    static bool started_;
    static int forgedRooms_;
};

template <typename Servers>
std::unique_ptr<LiveRoom> FourRacersRoom<Servers>::room_;
template <typename Servers>
bool FourRacersRoom<Servers>::started_ = false;
template <typename Servers>
int FourRacersRoom<Servers>::forgedRooms_ = 0;

class ServersName {
public:
    template <typename Servers>
    static std::string GetName(int) {
        return Servers::kNodes == 1 ? "OneServer" : "ThreeNodeCluster";
    }
};

using AllServers = testing::Types<OneServer, ThreeNodeCluster>;
TYPED_TEST_SUITE(FourRacersRoom, AllServers, ServersName);

std::string orderText(const std::vector<int>& order) {
    std::string text;
    for (int id : order) text += std::to_string(id) + " ";
    return text;
}

TYPED_TEST(FourRacersRoom, ForgedFinishesWentOutInTheRace) {
    EXPECT_EQ(this->forgedRooms_, 1) << this->room_->logs();
}

TYPED_TEST(FourRacersRoom, AllMeetInOneRoomOfFour) {
    const std::string channel = this->report(0).field("channel");
    EXPECT_NE(channel, "(missing)") << this->report(0).text();
    EXPECT_NE(channel, "\"\"") << this->report(0).text();
    for (int i = 0; i < kRacers; ++i) {
        EXPECT_EQ(this->report(i).field("channel"), channel) << this->report(i).text();
        EXPECT_EQ(this->report(i).number("racers"), kRacers) << this->report(i).text();
    }
}

TYPED_TEST(FourRacersRoom, EachHoldsItsOwnLiveIdFromOneToFour) {
    std::set<int> ids;
    for (int i = 0; i < kRacers; ++i) ids.insert(this->report(i).number("local_live_id"));
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4}));
}

TYPED_TEST(FourRacersRoom, EachRacesTheSameLevelAndSeesEveryFinish) {
    const std::string level = this->report(0).field("level");
    for (int i = 0; i < kRacers; ++i) {
        EXPECT_EQ(this->report(i).field("level"), level) << this->report(i).text();
        EXPECT_EQ(this->report(i).field("state"), "\"finished\"") << this->report(i).text();
        EXPECT_EQ(this->report(i).field("screen"), "\"VornMenu\"") << this->report(i).text();
        const std::map<int, double> times = this->report(i).finishTimes();
        ASSERT_EQ(times.size(), static_cast<size_t>(kRacers)) << this->report(i).text();
        for (const auto& [id, seconds] : times) {
            EXPECT_GT(seconds, 0) << "racer " << id << ": " << this->report(i).text();
            EXPECT_LT(seconds, 800) << "racer " << id << " gave up or was lost: " << this->report(i).text();
        }
    }
}

TYPED_TEST(FourRacersRoom, AllAgreeOnEveryFinishTimeAndTheOrder) {
    const std::map<int, double> first = this->report(0).finishTimes();
    for (int i = 1; i < kRacers; ++i) {
        const std::map<int, double> times = this->report(i).finishTimes();
        for (const auto& [id, seconds] : first) {
            ASSERT_EQ(times.count(id), 1u) << "P" << i + 1 << " lacks racer " << id << ": " << this->report(i).text();
            EXPECT_NEAR(times.at(id), seconds, kFinishTimeTolerance)
                << "racer " << id << " by P1 and by P" << i + 1 << ":\n" << this->report(0).text() << this->report(i).text();
        }
        EXPECT_EQ(orderText(this->report(i).finishingOrder()), orderText(this->report(0).finishingOrder()))
            << "P1 and P" << i + 1 << ":\n" << this->report(0).text() << this->report(i).text();
    }
}

TYPED_TEST(FourRacersRoom, EachIsPaidForItsPlaceInTheFinishingOrder) {
    for (int i = 0; i < kRacers; ++i) {
        const int place = this->report(i).localPlace();
        ASSERT_GE(place, 1) << this->report(i).text();
        const WinnersRewards::Reward reward = WinnersRewards::forPlace(place, false, 0, 0);
        EXPECT_EQ(this->report(i).number("trophies"), kStartingTrophies + reward.trophies)
            << "P" << i + 1 << " in place " << place << ": " << this->report(i).text();
        EXPECT_EQ(this->report(i).number("coins") > kStartingCoins, reward.coins > 0)
            << "P" << i + 1 << " in place " << place << ": " << this->report(i).text();
        EXPECT_EQ(this->report(i).number("plays"), 1) << this->report(i).text();
    }
}

}  // namespace
