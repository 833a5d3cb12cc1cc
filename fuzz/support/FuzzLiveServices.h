#pragma once

#include <string>

#include "Classes/live/LiveServices.h"

class GameApplication;

// Live services of a fuzzed client: its game state, a fixed clock and one
// friend. Nothing is sent anywhere and what the manager hands on (chat
// lines, invites, message boxes) goes nowhere, so a run stays small.
class FuzzLiveServices : public LiveServices {
public:
    static constexpr const char* kFriendId = "100900";
    static constexpr long kFixedSeconds = 1000;

    explicit FuzzLiveServices(GameApplication* app) : app_(app) {}

    GameApplication* application() override { return app_; }
    void publish(const std::string&, const std::string&) override {}
    void joinChannel(const std::string&) override {}
    void leaveChannel(const std::string&) override {}
    void checkTime() override {}
    std::string uuid() override { return uuid_; }
    void randSendTimer(double, bool) override {}
    void logEvent(const std::string&) override {}
    bool secondsNow(long& seconds) override;
    bool isFriend(const std::string& facebookId) override { return facebookId == kFriendId; }
    void notifyFriendOnline(const std::string&, int, int) override {}
    void showNativeGameInvite(const std::string&, const std::string&, bool) override {}
    void messageBox(const std::string&, const std::string&) override {}
    void addChatText(const std::string&, const std::string&, int, int) override {}
    void addRaceChatText(const std::string&, const std::string&, int, int) override {}
    void clearChat() override {}
    void clearRaceChat() override {}
    void addReportedName(const std::string&, const std::string&, int) override {}

    void setUuid(const std::string& uuid) { uuid_ = uuid; }

private:
    GameApplication* app_;
    std::string uuid_ = "uuid-own";
};
