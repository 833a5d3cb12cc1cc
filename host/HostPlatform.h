#pragma once

#include <string>

namespace host {

// The services of the host activity, one virtual per host method, with the
// host's own arguments in the host's order. The game reaches the installed
// platform only through the bridge functions of Classes/app/HostBridge.h.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;

    virtual void showMessageBoxRateGame(bool flag) = 0;
    virtual void purchaseItem(int pack, bool flag) = 0;
    virtual void checkinHeyZap() = 0;
    virtual void showTapjoy() = 0;
    virtual void showTapjoyFeatured() = 0;
    virtual void openURL(const std::string& address) = 0;
    virtual void submitAchievement(const std::string& achievement) = 0;
    virtual void reportScore(int score, int board) = 0;
    virtual void showEnterName() = 0;
    virtual void showEnterText() = 0;
    virtual void showLeaderboard() = 0;
    virtual void showAchievements() = 0;
    virtual void share(const std::string& text) = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual void challengeFriendsScore(int score, const std::string& text) = 0;
    virtual void challengeFriendsTrick(const std::string& trick, int score, const std::string& text) = 0;
    virtual bool fbIsLoggedIn() = 0;
    virtual void fbLogout() = 0;
    virtual void fbLoginOnly() = 0;
    virtual void fbLoginLike() = 0;
    virtual void fbGetFriends() = 0;
    virtual void postToWall(const std::string& text, int a, int b) = 0;
    virtual void setupABTesting() = 0;
    virtual void liveRandSendTimer(double seconds, bool complete) = 0;
    virtual void liveGetGameCenterName() = 0;
    virtual std::string liveGetUUID() = 0;
    virtual void livePublish(const std::string& message, const std::string& channel) = 0;
    virtual void liveJoinChannel(const std::string& channel) = 0;
    virtual void liveLeaveChannel(const std::string& channel) = 0;
    // Server time of the messaging service in units of 100 ns; 0 without a connection.
    virtual double liveCheckTime() = 0;
    virtual void showLeaderboardLive() = 0;
    virtual void showReport(const std::string& nickname) = 0;
    virtual void showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) = 0;
    virtual void inviteFriends(const std::string& friendId) = 0;

    // The platform the bridge calls (not owned; nullptr: none).
    static void install(HostPlatform* platform);
    static HostPlatform* installed();
};

}  // namespace host
