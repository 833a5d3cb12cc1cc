/*
 * Connects the game's host requests to the live bus, the dialogs, the store and the timers.
 * Publishing and joining or leaving channels go straight to the bus, while results come back
 * through beginFrame, which delivers bus events, then queued answers, then due timers. All three
 * paths ask receiver for the callbacks at the moment of delivery and drop the result when there
 * are none. Requests with no desktop counterpart only log a line.
 */
#include "host/DesktopHostPlatform.h"

#include "engine/Log.h"
#include "host/HostCallbacks.h"

namespace host {

DesktopHostPlatform::DesktopHostPlatform(std::unique_ptr<LiveBus> bus, std::string uuid)
    : bus_(std::move(bus)), uuid_(std::move(uuid)) {}

void DesktopHostPlatform::beginFrame(double dt) {
    for (const LiveEvent& event : bus_->takeEvents()) deliver(event);
    std::vector<DesktopDialogs::Answer> answers;
    // An answer may make the game ask for something that queues another one, as when an empty name
    // leads it to open the name dialog. Swapping the list out keeps this loop's iterators valid
    // and leaves the new answer for the next frame.
    answers.swap(answers_);
    for (const DesktopDialogs::Answer& answer : answers) {
        if (HostCallbacks* callbacks = receiver()) answer(*callbacks);
    }
    timers_.advance(dt);
}

void DesktopHostPlatform::queue(DesktopDialogs::Answer answer) {
    // openName returns an empty answer while its dialog waits; calling an empty std::function
    // would throw, so it is not stored.
    if (answer) answers_.push_back(std::move(answer));
}

// Callbacks set on this object come before the installed ones. The result may be null, so every
// caller tests it.
HostCallbacks* DesktopHostPlatform::receiver() const {
    return callbacks_ ? callbacks_ : HostCallbacks::installed();
}

void DesktopHostPlatform::deliver(const LiveEvent& event) {
    HostCallbacks* callbacks = receiver();
    if (!callbacks) return;
    if (event.kind == LiveEvent::Kind::Connected) {
        callbacks->connectedToChannel(event.channel);
    } else {
        // Counts only messages handed to the game: connection events and messages dropped for want
        // of a receiver are left out.
        ++received_;
        callbacks->liveData(event.message, event.channel);
    }
}

void DesktopHostPlatform::notAvailable(const char* method) {
    engine::logTagged("host", "%s: not available on the desktop", method);
}

void DesktopHostPlatform::liveRandSendTimer(double seconds, bool complete) {
    // The receiver is looked up when the timer fires, not when it is scheduled, so callbacks
    // replaced in between are respected.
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
    ++sent_;
    bus_->publish(channel, message);
}

void DesktopHostPlatform::liveJoinChannel(const std::string& channel) { bus_->subscribe(channel); }

void DesktopHostPlatform::liveLeaveChannel(const std::string& channel) { bus_->unsubscribe(channel); }

// The time comes from the bus and not from a clock kept here.
double DesktopHostPlatform::liveCheckTime() { return bus_->serverTime(); }

bool DesktopHostPlatform::fbIsLoggedIn() {
    notAvailable("fbIsLoggedIn");
    return false;
}

void DesktopHostPlatform::showMessageBoxRateGame(bool) { notAvailable("showMessageBoxRateGame"); }
// The store's result is queued, so the game hears of it from beginFrame and not inside its own
// purchase call.
void DesktopHostPlatform::purchaseItem(int pack, bool) { queue(store_.purchase(pack)); }
void DesktopHostPlatform::checkinHeyZap() { notAvailable("checkinHeyZap"); }
void DesktopHostPlatform::showTapjoy() { notAvailable("showTapjoy"); }
void DesktopHostPlatform::showTapjoyFeatured() { notAvailable("showTapjoyFeatured"); }
void DesktopHostPlatform::openURL(const std::string&) { notAvailable("openURL"); }
void DesktopHostPlatform::submitAchievement(const std::string&) { notAvailable("submitAchievement"); }
void DesktopHostPlatform::reportScore(int, int) { notAvailable("reportScore"); }
void DesktopHostPlatform::showEnterName() { queue(dialogs_.openName()); }
void DesktopHostPlatform::showEnterText() { dialogs_.openText(); }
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
// The desktop keeps no player alias of its own: it answers with none, so the game
// opens the name dialog, which --name (or a script) answers.
void DesktopHostPlatform::liveGetGameCenterName() {
    // Queued for the same reason as a purchase: the game's request returns before its callback
    // runs.
    queue([](HostCallbacks& callbacks) { callbacks.setGameCenterName("", false); });
}
void DesktopHostPlatform::showLeaderboardLive() { notAvailable("showLeaderboardLive"); }
void DesktopHostPlatform::showReport(const std::string& nickname) { dialogs_.openReport(nickname); }
void DesktopHostPlatform::showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) {
    dialogs_.openInvite(name, idOrRoom, isRevenge);
}
void DesktopHostPlatform::inviteFriends(const std::string&) { notAvailable("inviteFriends"); }

}  // namespace host
