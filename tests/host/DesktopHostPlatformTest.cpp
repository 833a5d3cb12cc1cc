/*
 * Drives the desktop host through the bridge functions the game calls and checks what comes back
 * to a recording receiver. Joins, messages and timers are queued by those calls and delivered in
 * beginFrame, whose argument is the frame's length in seconds. Queries such as the server time
 * answer directly. A hub shared between platforms carries the messages, and its clock is fixed at
 * 42 seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/HostBridge.h"
#include "engine/Log.h"
#include "host/DesktopHostPlatform.h"
#include "host/HostCallbacks.h"
#include "host/LocalLiveBus.h"
#include "tests/host/RecordingHostCallbacks.h"

namespace {

class DesktopHostPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        platform.setCallbacks(&callbacks);
        // The bridge functions reach the platform through this global pointer, so TearDown must
        // clear it before the fixture's platform is destroyed.
        host::HostPlatform::install(&platform);
    }
    void TearDown() override {
        host::HostPlatform::install(nullptr);
        engine::setLogToStderr(true);
    }

    // The hub is declared before the platform because members are built in this order and the
    // platform's bus needs it.
    std::shared_ptr<host::LocalLiveHub> hub = std::make_shared<host::LocalLiveHub>([] { return 42.0; });
    host::DesktopHostPlatform platform{std::make_unique<host::LocalLiveBus>(hub), "uuid-1"};
    RecordingHostCallbacks callbacks;
};

TEST_F(DesktopHostPlatformTest, DeliversJoinsAndEchoesOnlyAtTheStartOfAFrame) {
    liveJoinChannelJNI("world");
    livePublishJNI("w|hi", "world");
    EXPECT_TRUE(callbacks.calls.empty());
    platform.beginFrame(1.0 / 60.0);
    EXPECT_EQ(callbacks.calls, (std::vector<std::string>{"connectedToChannel(world)", "liveData(w|hi,world)"}));
}

TEST_F(DesktopHostPlatformTest, MessagesSentFromACallbackArriveNextFrame) {
    liveJoinChannelJNI("lobby");
    platform.beginFrame(0.0);
    // Publishing from inside a delivery must not extend the frame being delivered; otherwise two
    // clients answering each other could keep one beginFrame running forever.
    callbacks.onLiveData = [](const std::string& message, const std::string& channel) {
        if (message == "ping") livePublishJNI("pong", channel);
    };
    livePublishJNI("ping", "lobby");
    platform.beginFrame(0.0);
    EXPECT_EQ(callbacks.calls.back(), "liveData(ping,lobby)");
    platform.beginFrame(0.0);
    EXPECT_EQ(callbacks.calls.back(), "liveData(pong,lobby)");
}

TEST_F(DesktopHostPlatformTest, TwoPlatformsOnOneHubRaceEachOther) {
    // Both buses share one hub, so the message of the second client reaches the first, and the
    // sender gets its own copy as well.
    host::DesktopHostPlatform other(std::make_unique<host::LocalLiveBus>(hub), "uuid-2");
    RecordingHostCallbacks otherCallbacks;
    other.setCallbacks(&otherCallbacks);
    platform.liveJoinChannel("game1");
    other.liveJoinChannel("game1");
    other.livePublish("l|2", "game1");
    platform.beginFrame(0.0);
    other.beginFrame(0.0);
    EXPECT_EQ(callbacks.calls, (std::vector<std::string>{"connectedToChannel(game1)", "liveData(l|2,game1)"}));
    EXPECT_EQ(otherCallbacks.calls, callbacks.calls);
}

TEST_F(DesktopHostPlatformTest, RandTimersCallBackTheChosenStepWhenDue) {
    // The flag picks the callback: true gives callRandComplete, false callRandSend. The frames add
    // up to 0.4, 0.6 and 1.1 seconds, so the 0.5 timer fires in the second and the 1.0 timer in
    // the third, although it was scheduled first.
    liveRandSendTimerJNI(1.0, false);
    liveRandSendTimerJNI(0.5, true);
    platform.beginFrame(0.4);
    EXPECT_TRUE(callbacks.calls.empty());
    platform.beginFrame(0.2);
    EXPECT_EQ(callbacks.calls, std::vector<std::string>{"callRandComplete()"});
    platform.beginFrame(0.5);
    EXPECT_EQ(callbacks.calls, (std::vector<std::string>{"callRandComplete()", "callRandSend()"}));
}

TEST_F(DesktopHostPlatformTest, AnswersTheServerTimeAndIdentityAtOnce) {
    EXPECT_DOUBLE_EQ(liveCheckTimeJNI(), 42.0 * 1e7);
    EXPECT_EQ(liveGetUUIDJNI(), "uuid-1");
    EXPECT_FALSE(fbIsLoggedInJNI());
}

TEST_F(DesktopHostPlatformTest, WithoutItsOwnReceiverDeliversToTheInstalledCallbacks) {
    RecordingHostCallbacks installed;
    host::HostCallbacks::install(&installed);
    // With no receiver of its own, the platform falls back to the globally installed one. In the
    // same frame the join is reported before the timer that is already due.
    platform.setCallbacks(nullptr);
    liveJoinChannelJNI("world");
    liveRandSendTimerJNI(0.0, true);
    platform.beginFrame(0.0);
    host::HostCallbacks::install(nullptr);
    EXPECT_EQ(installed.calls, (std::vector<std::string>{"connectedToChannel(world)", "callRandComplete()"}));
    EXPECT_TRUE(callbacks.calls.empty());
}

TEST_F(DesktopHostPlatformTest, WithoutCallbacksEventsAndTimersAreDropped) {
    platform.setCallbacks(nullptr);
    liveJoinChannelJNI("world");
    liveRandSendTimerJNI(0.0, false);
    // This frame uses up the event and the timer with nobody to receive them; the receiver set
    // afterwards must not get them late.
    platform.beginFrame(1.0);
    platform.setCallbacks(&callbacks);
    platform.beginFrame(1.0);
    EXPECT_TRUE(callbacks.calls.empty());
}

TEST_F(DesktopHostPlatformTest, ServicesTheDesktopLacksAreLoggedAsNotAvailable) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
    showTapjoyJNI();
    // The text is full of format conversions that a printf-style call would act on; the expected
    // line names just the service.
    shareJNI("%s%n%s");
    // The sink holds a reference to the local lines, so it is removed before that vector goes
    // away.
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"showTapjoy: not available on the desktop",
                                               "share: not available on the desktop"}));
    EXPECT_TRUE(callbacks.calls.empty());
}

}  // namespace
