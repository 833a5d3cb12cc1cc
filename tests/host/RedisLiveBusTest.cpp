/*
 * Runs RedisLiveBus against a real redis-server that each test starts for itself. Buses are
 * created through the fixture, and an Inbox per bus gathers the events they deliver so that tests
 * can ask for messages and joins by channel. As delivery is asynchronous, tests poll with
 * waitUntil instead of sleeping for a fixed time. Log lines go to a sink in the fixture, where
 * tests search them for the loss of a connection.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "host/RedisLiveBus.h"
#include "tests/host/RedisServerProcess.h"

namespace {

using host::LiveEvent;

// Polls every 5 ms for up to 10 seconds and returns as soon as the condition holds, so the long
// limit costs time only when a test fails. The condition runs many times and must tolerate that.
bool waitUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look, in case the condition became true during the final sleep.
    return condition();
}

// Collects what a bus delivers, as the desktop host takes it each frame.
struct Inbox {
    // Keeps only a reference, so the bus must outlive the inbox.
    explicit Inbox(host::LiveBus& bus) : bus(bus) {}

    // Appends to what was taken before, so the queries below cover everything since the inbox was
    // made, not just the latest batch.
    void collect() {
        for (LiveEvent& event : bus.takeEvents()) events.push_back(std::move(event));
    }
    // Returns the texts in order of arrival. Each call collects first, which is what makes it
    // usable as a polling condition.
    std::vector<std::string> messages(const std::string& channel) {
        collect();
        std::vector<std::string> found;
        for (const LiveEvent& event : events) {
            if (event.kind == LiveEvent::Kind::Message && event.channel == channel) found.push_back(event.message);
        }
        return found;
    }
    int joins(const std::string& channel) {
        collect();
        int count = 0;
        // The comparison adds 1 or 0. Joins add up over time, so a channel joined again after a
        // reconnect counts 2.
        for (const LiveEvent& event : events) count += event.kind == LiveEvent::Kind::Connected && event.channel == channel;
        return count;
    }

    host::LiveBus& bus;
    std::vector<LiveEvent> events;
};

class RedisLiveBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip ends SetUp before the sink is installed; GoogleTest still runs TearDown, which
        // copes with an empty list of buses.
        if (RedisServerProcess::serverProgram().empty()) GTEST_SKIP() << "redis-server is not installed";
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& tag, const std::string& line) {
            // Lines may be logged from another thread than the one that searches them.
            std::lock_guard<std::mutex> lock(logMutex);
            logs.push_back(tag + ": " + line);
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        // The buses go first, while the sink and the list it writes to still exist. The sink
        // captures this fixture and so must be removed before the fixture is destroyed.
        buses.clear();
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    // The returned reference stays valid when more buses are added, because the vector moves only
    // the unique_ptrs, not the buses. A failed connection is reported with EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    host::RedisLiveBus& connectedBus() {
        buses.push_back(std::make_unique<host::RedisLiveBus>("127.0.0.1", server.port(), 0.05));
        host::RedisLiveBus& bus = *buses.back();
        EXPECT_TRUE(waitUntil([&] { return bus.isConnected(); }));
        return bus;
    }
    // Takes the bus's events as a frame would, which also writes its log lines.
    bool logged(Inbox& inbox, const std::string& fragment) {
        // Must come before the lock: collecting can write log lines through the sink, which takes
        // the same non-recursive mutex and would deadlock.
        inbox.collect();
        std::lock_guard<std::mutex> lock(logMutex);
        for (const std::string& line : logs) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    RedisServerProcess server;
    std::vector<std::unique_ptr<host::RedisLiveBus>> buses;
    std::mutex logMutex;
    std::vector<std::string> logs;
};

TEST_F(RedisLiveBusTest, JoinsAreConfirmedAndEveryoneGetsTheSendersOrder) {
    host::RedisLiveBus& alice = connectedBus();
    host::RedisLiveBus& bob = connectedBus();
    Inbox aliceInbox(alice), bobInbox(bob);
    alice.subscribe("game42");
    bob.subscribe("game42");
    // Both joins must be confirmed before anything is published, because Redis does not keep
    // messages for later subscribers.
    ASSERT_TRUE(waitUntil([&] { return aliceInbox.joins("game42") == 1 && bobInbox.joins("game42") == 1; }));

    std::vector<std::string> sent;
    for (int i = 0; i < 100; ++i) sent.push_back("p|" + std::to_string(i));
    for (const std::string& message : sent) alice.publish("game42", message);
    // Waiting for the count first lets the comparison below check content and order of all 100
    // texts, "p|0" to "p|99". The sender receives its own messages as well.
    ASSERT_TRUE(waitUntil([&] { return bobInbox.messages("game42").size() == sent.size(); }));
    ASSERT_TRUE(waitUntil([&] { return aliceInbox.messages("game42").size() == sent.size(); }));
    EXPECT_EQ(bobInbox.messages("game42"), sent);
    EXPECT_EQ(aliceInbox.messages("game42"), sent);
}

TEST_F(RedisLiveBusTest, TextsArriveUnchanged) {
    host::RedisLiveBus& bus = connectedBus();
    Inbox inbox(bus);
    // Contains a space, a format specifier, a line break and the start of a Redis array header,
    // any of which would break a command pasted together as text.
    const std::string channel = "odd channel %s\r\n*1";
    bus.subscribe(channel);
    ASSERT_TRUE(waitUntil([&] { return inbox.joins(channel) == 1; }));
    // The length 9 is needed because a plain C string would end at the zero byte after "zero". The
    // 70000 characters exceed what a 16-bit length can hold, and the empty text must still arrive
    // as a message.
    const std::vector<std::string> sent = {"%s%n%d", std::string("zero\0byte", 9), "emoji \xF0\x9F\x8F\x81 é",
                                           std::string(70000, 'x'), ""};
    for (const std::string& message : sent) bus.publish(channel, message);
    ASSERT_TRUE(waitUntil([&] { return inbox.messages(channel).size() == sent.size(); }));
    EXPECT_EQ(inbox.messages(channel), sent);
}

TEST_F(RedisLiveBusTest, LeavingStopsDelivery) {
    host::RedisLiveBus& alice = connectedBus();
    host::RedisLiveBus& bob = connectedBus();
    Inbox aliceInbox(alice), bobInbox(bob);
    alice.subscribe("lobby");
    bob.subscribe("lobby");
    ASSERT_TRUE(waitUntil([&] { return aliceInbox.joins("lobby") == 1 && bobInbox.joins("lobby") == 1; }));
    alice.unsubscribe("lobby");
    // "marker" replaces a fixed delay. Alice asks for it after leaving the lobby, so its
    // confirmation shows that the earlier request has been dealt with.
    bob.subscribe("marker");
    ASSERT_TRUE(waitUntil([&] { return bobInbox.joins("marker") == 1; }));
    alice.subscribe("marker");
    ASSERT_TRUE(waitUntil([&] { return aliceInbox.joins("marker") == 1; }));
    // The lobby message goes out before the marker message, so once alice has "done", a lobby
    // message meant for her would already be there.
    bob.publish("lobby", "r|1");
    bob.publish("marker", "done");
    ASSERT_TRUE(waitUntil([&] { return aliceInbox.messages("marker").size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return bobInbox.messages("marker").size() == 1; }));
    EXPECT_TRUE(aliceInbox.messages("lobby").empty());
    // Bob stayed in the lobby and got the text, which proves it was really sent.
    EXPECT_EQ(bobInbox.messages("lobby"), std::vector<std::string>{"r|1"});
}

TEST_F(RedisLiveBusTest, ServerTimeIsTheServersClockInHundredNanoseconds) {
    host::RedisLiveBus& bus = connectedBus();
    double before = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    double first = bus.serverTime();
    double second = bus.serverTime();
    // One second is 1e7 units of 100 ns, so dividing gives seconds since 1970; five seconds of
    // slack absorb a slow machine.
    EXPECT_NEAR(first / 1e7, before, 5.0);  // the server runs on this machine
    // Equality is allowed, as two quick readings may fall on the same tick.
    EXPECT_GE(second, first);
}

TEST_F(RedisLiveBusTest, ALostConnectionIsLoggedAndRetriedWithTheChannelsJoinedAgain) {
    host::RedisLiveBus& bus = connectedBus();
    Inbox inbox(bus);
    bus.subscribe("world");
    ASSERT_TRUE(waitUntil([&] { return inbox.joins("world") == 1; }));

    server.stop();
    // A server time of 0 is how the bus shows that it has no connection.
    ASSERT_TRUE(waitUntil([&] { return bus.serverTime() == 0.0; }));
    EXPECT_TRUE(waitUntil([&] { return logged(inbox, "lost connection to redis"); }));
    bus.publish("world", "lost");  // dropped, no crash

    // Comes back on the same port, so the bus finds it under the address it already has.
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(waitUntil([&] { return bus.serverTime() > 0.0; }));
    // The first join is still in the inbox; the second shows that the channel was joined again
    // without a new subscribe call.
    ASSERT_TRUE(waitUntil([&] { return inbox.joins("world") == 2; }));
    bus.publish("world", "back");
    ASSERT_TRUE(waitUntil([&] { return !inbox.messages("world").empty(); }));
    // Only "back" is present: the text published during the outage was not held back and sent
    // later.
    EXPECT_EQ(inbox.messages("world"), std::vector<std::string>{"back"});
}

TEST_F(RedisLiveBusTest, WithoutAServerTheGameSeesNoConnection) {
    // Nothing listens on this port after the stop, so the bus never gets a first connection.
    int port = server.port();
    server.stop();
    host::RedisLiveBus bus("127.0.0.1", port, 0.05);
    Inbox inbox(bus);
    bus.subscribe("world");
    bus.publish("world", "nobody");
    // Once this line is logged an attempt has failed, so the checks below do not merely run too
    // early.
    EXPECT_TRUE(waitUntil([&] { return logged(inbox, "lost connection to redis"); }));
    EXPECT_EQ(bus.serverTime(), 0.0);
    EXPECT_FALSE(bus.isConnected());
    EXPECT_EQ(inbox.joins("world"), 0);
}

}  // namespace
