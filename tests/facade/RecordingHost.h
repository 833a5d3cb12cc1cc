#pragma once

#include <string>
#include <vector>

#include "host/DesktopHostPlatform.h"

// The desktop host on a bus of its own, recording the calls the facade
// tests look at as "method(arg,arg)" and answering the server time set.
class RecordingHost : public host::DesktopHostPlatform {
public:
    RecordingHost();

    std::vector<std::string> calls;
    double serverTime = 0.0;

    void purchaseItem(int pack, bool flag) override;
    void openURL(const std::string& address) override;
    void reportScore(int score, int board) override;
    void showEnterName() override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& key, const std::string& value) override;
    void fbGetFriends() override;
    void postToWall(const std::string& text, int a, int b) override;
    double liveCheckTime() override;
    void livePublish(const std::string& message, const std::string& channel) override;
    void showReport(const std::string& nickname) override;
    void showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) override;
    void inviteFriends(const std::string& friendId) override;
};
