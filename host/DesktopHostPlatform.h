#pragma once

#include <memory>
#include <string>

#include "host/HostPlatform.h"
#include "host/HostTimers.h"
#include "host/LiveBus.h"

namespace host {

class HostCallbacks;

// The desktop stand-in for the host activity: live messaging through a
// LiveBus, one-shot timers on the frame clock, and "not available" answers
// for the social, store and advertising services. Everything it delivers
// reaches the callbacks from beginFrame(), on the game-loop thread.
class DesktopHostPlatform : public HostPlatform {
public:
    DesktopHostPlatform(std::unique_ptr<LiveBus> bus, std::string uuid);

    // The receiver of this host's callbacks (not owned). Without one of its
    // own the host delivers to HostCallbacks::installed(); with neither,
    // deliveries are dropped.
    void setCallbacks(HostCallbacks* callbacks) { callbacks_ = callbacks; }
    HostCallbacks* receiver() const;

    // Start of a frame: moves the host clock on by dt, then delivers the
    // messages and join confirmations that arrived and the timers now due.
    void beginFrame(double dt);

    LiveBus& liveBus() { return *bus_; }
    HostTimers& timers() { return timers_; }

    void showMessageBoxRateGame(bool flag) override;
    void purchaseItem(int pack, bool flag) override;
    void checkinHeyZap() override;
    void showTapjoy() override;
    void showTapjoyFeatured() override;
    void openURL(const std::string& address) override;
    void submitAchievement(const std::string& achievement) override;
    void reportScore(int score, int board) override;
    void showEnterName() override;
    void showEnterText() override;
    void showLeaderboard() override;
    void showAchievements() override;
    void share(const std::string& text) override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& key, const std::string& value) override;
    void challengeFriendsScore(int score, const std::string& text) override;
    void challengeFriendsTrick(const std::string& trick, int score, const std::string& text) override;
    bool fbIsLoggedIn() override;
    void fbLogout() override;
    void fbLoginOnly() override;
    void fbLoginLike() override;
    void fbGetFriends() override;
    void postToWall(const std::string& text, int a, int b) override;
    void setupABTesting() override;
    void liveRandSendTimer(double seconds, bool complete) override;
    void liveGetGameCenterName() override;
    std::string liveGetUUID() override;
    void livePublish(const std::string& message, const std::string& channel) override;
    void liveJoinChannel(const std::string& channel) override;
    void liveLeaveChannel(const std::string& channel) override;
    double liveCheckTime() override;
    void showLeaderboardLive() override;
    void showReport(const std::string& nickname) override;
    void showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) override;
    void inviteFriends(const std::string& friendId) override;

private:
    void deliver(const LiveEvent& event);
    void notAvailable(const char* method);

    std::unique_ptr<LiveBus> bus_;
    std::string uuid_;
    HostTimers timers_;
    HostCallbacks* callbacks_ = nullptr;
};

}  // namespace host
