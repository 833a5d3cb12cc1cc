#pragma once

#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LiveServices.h"

// Live services of one test client: its own game state, a fixed clock and
// the messages it published.
class GhostLiveServices : public LiveServices {
public:
    GameApplication* application() override { return &app; }
    void publish(const std::string& message, const std::string& channel) override;
    void joinChannel(const std::string&) override {}
    void leaveChannel(const std::string&) override {}
    void checkTime() override {}
    std::string uuid() override { return "uuid-test"; }
    void randSendTimer(double, bool) override {}
    void logEvent(const std::string&) override {}
    bool secondsNow(long& seconds) override;
    bool isFriend(const std::string&) override { return false; }
    void notifyFriendOnline(const std::string&, int, int) override {}
    void showNativeGameInvite(const std::string&, const std::string&, bool) override {}
    void messageBox(const std::string&, const std::string&) override {}
    void addChatText(const std::string&, const std::string&, int, int) override {}
    void addRaceChatText(const std::string&, const std::string&, int, int) override {}
    void clearChat() override {}
    void clearRaceChat() override {}
    void addReportedName(const std::string&, const std::string&, int) override {}

    // How many published messages start with the given type letter.
    int countSent(char type) const;

    GameApplication app;
    std::vector<std::string> sent;
};
