#include "host/DesktopHostPlatform.h"

#include "engine/Log.h"
#include "host/HostCallbacks.h"

namespace host {

DesktopHostPlatform::DesktopHostPlatform(std::unique_ptr<LiveBus> bus, std::string uuid)
    : bus_(std::move(bus)), uuid_(std::move(uuid)) {}

void DesktopHostPlatform::beginFrame(double dt) {
    for (const LiveEvent& event : bus_->takeEvents()) deliver(event);
    timers_.advance(dt);
}

HostCallbacks* DesktopHostPlatform::receiver() const {
    return callbacks_ ? callbacks_ : HostCallbacks::installed();
}

void DesktopHostPlatform::deliver(const LiveEvent& event) {
    HostCallbacks* callbacks = receiver();
    if (!callbacks) return;
    if (event.kind == LiveEvent::Kind::Connected) {
        callbacks->connectedToChannel(event.channel);
    } else {
        callbacks->liveData(event.message, event.channel);
    }
}

void DesktopHostPlatform::notAvailable(const char* method) {
    engine::logTagged("host", "%s: not available on the desktop", method);
}

void DesktopHostPlatform::liveRandSendTimer(double seconds, bool complete) {
    timers_.schedule(seconds, [this, complete] {
        HostCallbacks* callbacks = receiver();
        if (!callbacks) return;
        if (complete) {
            callbacks->callRandComplete();
        } else {
            callbacks->callRandSend();
        }
    });
}

std::string DesktopHostPlatform::liveGetUUID() { return uuid_; }

void DesktopHostPlatform::livePublish(const std::string& message, const std::string& channel) {
    bus_->publish(channel, message);
}

void DesktopHostPlatform::liveJoinChannel(const std::string& channel) { bus_->subscribe(channel); }

void DesktopHostPlatform::liveLeaveChannel(const std::string& channel) { bus_->unsubscribe(channel); }

double DesktopHostPlatform::liveCheckTime() { return bus_->serverTime(); }

bool DesktopHostPlatform::fbIsLoggedIn() {
    notAvailable("fbIsLoggedIn");
    return false;
}

void DesktopHostPlatform::showMessageBoxRateGame(bool) { notAvailable("showMessageBoxRateGame"); }
void DesktopHostPlatform::purchaseItem(int, bool) { notAvailable("purchaseItem"); }
void DesktopHostPlatform::checkinHeyZap() { notAvailable("checkinHeyZap"); }
void DesktopHostPlatform::showTapjoy() { notAvailable("showTapjoy"); }
void DesktopHostPlatform::showTapjoyFeatured() { notAvailable("showTapjoyFeatured"); }
void DesktopHostPlatform::openURL(const std::string&) { notAvailable("openURL"); }
void DesktopHostPlatform::submitAchievement(const std::string&) { notAvailable("submitAchievement"); }
void DesktopHostPlatform::reportScore(int, int) { notAvailable("reportScore"); }
void DesktopHostPlatform::showEnterName() { notAvailable("showEnterName"); }
void DesktopHostPlatform::showEnterText() { notAvailable("showEnterText"); }
void DesktopHostPlatform::showLeaderboard() { notAvailable("showLeaderboard"); }
void DesktopHostPlatform::showAchievements() { notAvailable("showAchievements"); }
void DesktopHostPlatform::share(const std::string&) { notAvailable("share"); }
void DesktopHostPlatform::logEvent(const std::string&) { notAvailable("logEvent"); }
void DesktopHostPlatform::logEvent(const std::string&, const std::string&, const std::string&) {
    notAvailable("logEvent");
}
void DesktopHostPlatform::challengeFriendsScore(int, const std::string&) { notAvailable("challengeFriendsScore"); }
void DesktopHostPlatform::challengeFriendsTrick(const std::string&, int, const std::string&) {
    notAvailable("challengeFriendsTrick");
}
void DesktopHostPlatform::fbLogout() { notAvailable("fbLogout"); }
void DesktopHostPlatform::fbLoginOnly() { notAvailable("fbLoginOnly"); }
void DesktopHostPlatform::fbLoginLike() { notAvailable("fbLoginLike"); }
void DesktopHostPlatform::fbGetFriends() { notAvailable("fbGetFriends"); }
void DesktopHostPlatform::postToWall(const std::string&, int, int) { notAvailable("postToWall"); }
void DesktopHostPlatform::setupABTesting() { notAvailable("setupABTesting"); }
void DesktopHostPlatform::liveGetGameCenterName() { notAvailable("liveGetGameCenterName"); }
void DesktopHostPlatform::showLeaderboardLive() { notAvailable("showLeaderboardLive"); }
void DesktopHostPlatform::showReport(const std::string&) { notAvailable("showReport"); }
void DesktopHostPlatform::showGameInvite(const std::string&, const std::string&, bool) {
    notAvailable("showGameInvite");
}
void DesktopHostPlatform::inviteFriends(const std::string&) { notAvailable("inviteFriends"); }

}  // namespace host
