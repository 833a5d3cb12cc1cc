/*
 * Gives tests a LiveServices whose answers come from public fields they set and whose requests
 * pile up in public lists they read. The game state, client id, clock and friends are inputs; the
 * lists and counters after them are outputs. Nothing here empties an output, so a test that reuses
 * one object must clear what it wants to count afresh.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LiveServices.h"

namespace host {
class HostPlatform;
}
class VornLiveManager;

// Live services of one test client: its own game state, a local clock the
// test sets, and a record of everything the manager asked for. Bound to a
// host platform, the messaging calls also reach that platform's bus and
// timers, and server-time checks are answered from it.
class RecordingLiveServices : public LiveServices {
public:
    struct Sent {
        std::string channel;
        std::string message;
    };
    struct ChatLine {
        std::string text;
        std::string name;
        int trophies;
        int driver;
        // True for lines from addRaceChatText, false for those from addChatText.
        bool race;
    };
    struct Timer {
        double seconds;
        bool complete;
    };
    struct Invite {
        std::string name;
        std::string id;
        bool revenge;
    };
    struct Shown {
        std::string text;
        std::string title;
    };

    void bind(host::HostPlatform* platform, VornLiveManager* manager);

    // Hands out the member itself, so the manager sees changes a test makes to app; ownership
    // stays here.
    GameApplication* application() override { return &app; }
    void publish(const std::string& message, const std::string& channel) override;
    void joinChannel(const std::string& channel) override;
    void leaveChannel(const std::string& channel) override;
    void checkTime() override;
    std::string uuid() override { return clientId; }
    void randSendTimer(double seconds, bool complete) override;
    void logEvent(const std::string& name) override { events.push_back(name); }
    bool secondsNow(long& seconds) override;

    // Anyone whose id is not in the set, compared character by character, is a stranger.
    bool isFriend(const std::string& facebookId) override { return friends.count(facebookId) > 0; }
    void notifyFriendOnline(const std::string& name, int trophies, int driver) override;
    void showNativeGameInvite(const std::string& name, const std::string& id, bool revenge) override;
    void messageBox(const std::string& text, const std::string& title) override;
    void addChatText(const std::string& text, const std::string& name, int trophies, int driver) override;
    void addRaceChatText(const std::string& text, const std::string& name, int trophies, int driver) override;
    void clearChat() override { ++chatClears; }
    void clearRaceChat() override { ++raceChatClears; }
    void addReportedName(const std::string& reported, const std::string& reporter, int value) override;

    // The messages sent on a channel, one a line.
    std::string sentOn(const std::string& channel) const;

    GameApplication app;
    // The same for each new object, so tests with several clients must give each its own.
    std::string clientId = "client-1";
    // Stands still until a test moves it, which makes exact time limits testable.
    long localSeconds = 1000;
    bool clockReadable = true;
    std::set<std::string> friends;

    std::vector<Sent> sent;
    std::vector<std::string> joined;
    std::vector<std::string> left;
    std::vector<Timer> timers;
    std::vector<std::string> events;
    std::vector<ChatLine> chat;
    std::vector<std::string> onlineBanners;
    std::vector<Invite> invites;
    std::vector<Shown> boxes;
    std::vector<std::string> reports;
    // Counts requests, including those that get no answer because nothing is bound.
    int timeChecks = 0;
    int chatClears = 0;
    int raceChatClears = 0;

private:
    // Null until bind is called; each forwarding call checks this first.
    host::HostPlatform* platform_ = nullptr;
    VornLiveManager* manager_ = nullptr;
};
