/*
 * Checks the in-process message bus: clients on one hub subscribe to channels, publish to them and
 * collect their events with takeEvents. Joining queues a confirmation for the client itself, and a
 * published message is queued for the channel's subscribers, the sender included. Collecting
 * empties the queue, so several tests collect once after joining to get the confirmations out of
 * the way. The server time comes from the hub's clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/LocalLiveBus.h"

namespace {

using host::LiveEvent;

// Turns events into short lines, so a failed comparison shows readable text and covers kind,
// channel and message at once.
std::vector<std::string> describe(const std::vector<LiveEvent>& events) {
    std::vector<std::string> lines;
    for (const LiveEvent& event : events) {
        lines.push_back(event.kind == LiveEvent::Kind::Connected ? "joined " + event.channel
                                                                 : event.channel + ": " + event.message);
    }
    return lines;
}

class LocalLiveBusTest : public ::testing::Test {
protected:
    std::shared_ptr<host::LocalLiveHub> hub = std::make_shared<host::LocalLiveHub>([] { return 1000.5; });
    host::LocalLiveBus alice{hub};
    host::LocalLiveBus bob{hub};
};

TEST_F(LocalLiveBusTest, ConfirmsEachJoin) {
    alice.subscribe("world");
    alice.subscribe("lobby");
    EXPECT_EQ(describe(alice.takeEvents()), (std::vector<std::string>{"joined world", "joined lobby"}));
    EXPECT_TRUE(bob.takeEvents().empty());
}

TEST_F(LocalLiveBusTest, DeliversToEverySubscriberIncludingTheSenderInOrder) {
    alice.subscribe("world");
    bob.subscribe("world");
    alice.takeEvents();
    bob.takeEvents();
    for (const char* message : {"w1", "w2", "w3"}) alice.publish("world", message);
    const std::vector<std::string> expected = {"world: w1", "world: w2", "world: w3"};
    EXPECT_EQ(describe(alice.takeEvents()), expected);
    EXPECT_EQ(describe(bob.takeEvents()), expected);
}

TEST_F(LocalLiveBusTest, OnlySubscribersOfTheChannelReceive) {
    alice.subscribe("game7");
    bob.subscribe("world");
    alice.takeEvents();
    bob.takeEvents();
    // Bob is not subscribed to this channel: publishing needs no subscription, and he gets no copy
    // back.
    bob.publish("game7", "p1");
    EXPECT_EQ(describe(alice.takeEvents()), std::vector<std::string>{"game7: p1"});
    EXPECT_TRUE(bob.takeEvents().empty());
}

TEST_F(LocalLiveBusTest, LeavingStopsDeliveryAndDropsWhatIsQueued) {
    alice.subscribe("lobby");
    alice.publish("lobby", "queued");
    // At this point the join confirmation and one message are queued; leaving must drop both, and
    // the later message finds no subscriber.
    alice.unsubscribe("lobby");
    alice.publish("lobby", "after");
    EXPECT_TRUE(alice.takeEvents().empty());
}

TEST_F(LocalLiveBusTest, ADestroyedClientLeavesEveryChannel) {
    {
        // The block destroys carol while the hub lives on. Had she stayed listed, the publish
        // below would deliver to an object that no longer exists.
        host::LocalLiveBus carol(hub);
        carol.subscribe("world");
    }
    alice.subscribe("world");
    alice.takeEvents();
    alice.publish("world", "still fine");
    EXPECT_EQ(describe(alice.takeEvents()), std::vector<std::string>{"world: still fine"});
}

TEST_F(LocalLiveBusTest, ServerTimeIsTheClockInHundredNanoseconds) {
    // One second is 1e7 units of 100 nanoseconds, so 1000.5 seconds become 10005000000.
    EXPECT_DOUBLE_EQ(alice.serverTime(), 1000.5 * 1e7);
}

TEST(LocalLiveBusClock, UnusableClocksMeanNoConnection) {
    // A server time of 0 means there is none, so a clock reading of zero, below zero or not finite
    // must give it as well.
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0,
                          0.0};
    for (double seconds : odd) {
        host::LocalLiveBus bus(std::make_shared<host::LocalLiveHub>([seconds] { return seconds; }));
        EXPECT_EQ(bus.serverTime(), 0.0) << seconds;
    }
}

TEST(LocalLiveBusClock, DefaultsToTheSystemClock) {
    host::LocalLiveBus bus;
    // The limit is 1.5e16 units since 1970; a clock counting from the start of the machine would
    // stay far below it.
    EXPECT_GT(bus.serverTime(), 1.5e9 * 1e7);  // later than 2017
}

}  // namespace
