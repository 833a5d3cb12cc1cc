#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LiveServices.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "host/LocalLiveBus.h"

// A lobby screen that only records what the live manager tells it.
class InviteLobby : public LoadingLive {
public:
    void updateText(const std::string& text) override { texts.push_back(text); }
    void updatePlayers() override { ++cards; }
    void clearPlayers() override { cards = 0; }
    void setupDone(int level) override { levels.push_back(level); }

    std::vector<std::string> texts;
    std::vector<int> levels;
    int cards = 0;
};

// One player of an invite test: its own game state, live manager and
// messaging client on a shared in-process hub. Whatever the manager asks of the screens
// (invitation dialogs, message boxes, the challenger's lobby) is recorded.
class InviteClient : public LiveServices {
public:
    struct Invite {
        std::string name;
        std::string id;
        bool revenge;
    };
    struct Shown {
        std::string text;
        std::string title;
    };

    InviteClient(std::shared_ptr<host::LocalLiveHub> hub, const std::string& nickname, const std::string& facebookId);
    ~InviteClient() override;

    // Hands the manager what arrived for this client: join confirmations and messages.
    void frame();
    // What the host's accept callback leads to: the guest's lobby joins the room.
    void acceptLastInvite();
    // The messages this client published on a channel, in order.
    std::vector<std::string> sentOn(const std::string& channel) const;

    GameApplication* application() override { return &app; }
    void publish(const std::string& message, const std::string& channel) override;
    void joinChannel(const std::string& channel) override { bus.subscribe(channel); }
    void leaveChannel(const std::string& channel) override { bus.unsubscribe(channel); }
    void checkTime() override { manager.recvTimeLatencyTest(0.0, bus.serverTime()); }
    std::string uuid() override { return "uuid-" + app.getMyFacebookName(); }
    void randSendTimer(double, bool) override {}
    void logEvent(const std::string&) override {}
    bool secondsNow(long& seconds) override;
    bool isFriend(const std::string& facebookId) override { return friends.count(facebookId) > 0; }
    void notifyFriendOnline(const std::string&, int, int) override {}
    void showNativeGameInvite(const std::string& name, const std::string& id, bool revenge) override;
    void messageBox(const std::string& text, const std::string& title) override;
    void openChallengeLobby() override { ++challengeLobbies; }
    void addChatText(const std::string&, const std::string&, int, int) override {}
    void addRaceChatText(const std::string&, const std::string&, int, int) override {}
    void clearChat() override {}
    void clearRaceChat() override {}
    void addReportedName(const std::string&, const std::string&, int) override {}

    GameApplication app;
    host::LocalLiveBus bus;
    VornLiveManager manager;
    InviteLobby* lobby;
    std::set<std::string> friends;
    std::vector<Invite> invites;
    std::vector<Shown> boxes;
    std::vector<std::pair<std::string, std::string>> sent;
    int challengeLobbies = 0;
};
