/*
 * Records each request of the live manager in a list or counter and, once a host platform is
 * bound, passes the messaging, timer and time requests on to it. Recording comes before
 * forwarding, so the entry is already there if the platform reacts within the call. Without a
 * platform the record is all that happens, and a test plays the replies itself.
 */
#include "tests/live/RecordingLiveServices.h"

#include "Classes/live/VornLiveManager.h"
#include "host/HostPlatform.h"

// Both pointers are borrowed and must stay valid while calls can arrive; null turns forwarding
// off.
void RecordingLiveServices::bind(host::HostPlatform* platform, VornLiveManager* manager) {
    platform_ = platform;
    manager_ = manager;
}

void RecordingLiveServices::publish(const std::string& message, const std::string& channel) {
    sent.push_back({channel, message});
    if (platform_) {
        platform_->livePublish(message, channel);
    }
}

void RecordingLiveServices::joinChannel(const std::string& channel) {
    joined.push_back(channel);
    if (platform_) {
        platform_->liveJoinChannel(channel);
    }
}

void RecordingLiveServices::leaveChannel(const std::string& channel) {
    left.push_back(channel);
    if (platform_) {
        platform_->liveLeaveChannel(channel);
    }
}

void RecordingLiveServices::checkTime() {
    ++timeChecks;
    if (platform_ && manager_) {
        // The answer reaches the manager before checkTime returns, with a latency of zero.
        manager_->recvTimeLatencyTest(0.0, platform_->liveCheckTime());
    }
}

void RecordingLiveServices::randSendTimer(double seconds, bool complete) {
    timers.push_back({seconds, complete});
    if (platform_) {
        platform_->liveRandSendTimer(seconds, complete);
    }
}

bool RecordingLiveServices::secondsNow(long& seconds) {
    // On failure the caller's variable is left untouched.
    if (!clockReadable) {
        return false;
    }
    seconds = localSeconds;
    return true;
}

void RecordingLiveServices::notifyFriendOnline(const std::string& name, int trophies, int driver) {
    onlineBanners.push_back(name + "/" + std::to_string(trophies) + "/" + std::to_string(driver));
}

void RecordingLiveServices::showNativeGameInvite(const std::string& name, const std::string& id, bool revenge) {
    invites.push_back({name, id, revenge});
}

void RecordingLiveServices::messageBox(const std::string& text, const std::string& title) {
    boxes.push_back({text, title});
}

void RecordingLiveServices::addChatText(const std::string& text, const std::string& name, int trophies,
                                        int driver) {
    // Both kinds of chat share one list, which keeps their order relative to each other; the last
    // value tells them apart.
    chat.push_back({text, name, trophies, driver, false});
}

void RecordingLiveServices::addRaceChatText(const std::string& text, const std::string& name, int trophies,
                                            int driver) {
    chat.push_back({text, name, trophies, driver, true});
}

void RecordingLiveServices::addReportedName(const std::string& reported, const std::string& reporter,
                                            int value) {
    reports.push_back(reported + "/" + reporter + "/" + std::to_string(value));
}

// Keeps the sending order and ends each message with a newline, the last one too; a channel
// without messages gives an empty string.
std::string RecordingLiveServices::sentOn(const std::string& channel) const {
    std::string all;
    for (const Sent& s : sent) {
        if (s.channel == channel) {
            all += s.message + "\n";
        }
    }
    return all;
}
