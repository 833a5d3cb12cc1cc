#pragma once

#include <string>

#include "Classes/live/LiveServices.h"

namespace testing_support {

// Live services for a test or fuzz client that asks nothing of the outside:
// nothing is sent or joined, what the manager hands on (chat lines, invites,
// banners, message boxes) goes nowhere, nobody is a friend and the clock
// stands at a fixed second. Clients override only what they watch.
class SilentLiveServices : public LiveServices {
public:
    static constexpr long kFixedSeconds = 1000;

    void publish(const std::string&, const std::string&) override {}
    void joinChannel(const std::string&) override {}
    void leaveChannel(const std::string&) override {}
    void checkTime() override {}
    void randSendTimer(double, bool) override {}
    void logEvent(const std::string&) override {}
    bool secondsNow(long& seconds) override {
        seconds = kFixedSeconds;
        return true;
    }
    bool isFriend(const std::string&) override { return false; }
    void notifyFriendOnline(const std::string&, int, int) override {}
    void showNativeGameInvite(const std::string&, const std::string&, bool) override {}
    void messageBox(const std::string&, const std::string&) override {}
    void addChatText(const std::string&, const std::string&, int, int) override {}
    void addRaceChatText(const std::string&, const std::string&, int, int) override {}
    void clearChat() override {}
    void clearRaceChat() override {}
    void addReportedName(const std::string&, const std::string&, int) override {}
};

}  // namespace testing_support
