#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/DesktopDialogs.h"
#include "host/DesktopStore.h"
#include "host/HostPlatform.h"
#include "host/HostTimers.h"
#include "host/LiveBus.h"

namespace host {

class HostCallbacks;

// The desktop stand-in for the host activity: live messaging through a
// LiveBus, one-shot timers on the frame clock, dialogs answered from the
// command line or a script, a simulated store, and "not available" answers
// for the social and advertising services. Everything it delivers reaches
// the callbacks from beginFrame(), on the game-loop thread.
class DesktopHostPlatform : public HostPlatform {
public:
    DesktopHostPlatform(std::unique_ptr<LiveBus> bus, std::string uuid);

    // The receiver of this host's callbacks (not owned). Without one of its
    // own the host delivers to HostCallbacks::installed(); with neither,
    // deliveries are dropped.
    void setCallbacks(HostCallbacks* callbacks) { callbacks_ = callbacks; }
    HostCallbacks* receiver() const;

    // Start of a frame: delivers the messages and join confirmations that
    // arrived and the dialog and store answers given since the last frame,
    // then moves the host clock on by dt and runs the timers now due.
    void beginFrame(double dt);

    LiveBus& liveBus() { return *bus_; }
    HostTimers& timers() { return timers_; }
    DesktopDialogs& dialogs() { return dialogs_; }
    // Messages published, and messages delivered to the callbacks.
    long sentCount() const { return sent_; }
    long receivedCount() const { return received_; }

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
    void queue(DesktopDialogs::Answer answer);

    std::unique_ptr<LiveBus> bus_;
    std::string uuid_;
    HostTimers timers_;
    DesktopDialogs dialogs_;
    DesktopStore store_;
    std::vector<DesktopDialogs::Answer> answers_;
    long sent_ = 0;
    long received_ = 0;
    HostCallbacks* callbacks_ = nullptr;
};

}  // namespace host
