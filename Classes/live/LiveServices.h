#pragma once

#include <string>

class GameApplication;

// Everything the live manager reaches outside itself: the game state it
// reads, the messaging service and timers of the host, and the parts of the
// game that received messages are handed to. The game installs one
// (GameLiveServices); tests give each client in a process its own.
class LiveServices {
public:
    virtual ~LiveServices() = default;

    // The game state of this client; null before the application exists.
    virtual GameApplication* application() = 0;

    virtual void publish(const std::string& message, const std::string& channel) = 0;
    virtual void joinChannel(const std::string& channel) = 0;
    virtual void leaveChannel(const std::string& channel) = 0;
    // Asks for the server time; the answer comes back through
    // VornLiveManager::recvTimeLatencyTest (or goes to the main menu).
    virtual void checkTime() = 0;
    virtual std::string uuid() = 0;
    // One-shot timer answered by lobbyRandSend (false) or lobbyRandComplete (true).
    virtual void randSendTimer(double seconds, bool complete) = 0;
    virtual void logEvent(const std::string& name) = 0;
    // Seconds since the epoch; false when the clock cannot be read.
    virtual bool secondsNow(long& seconds) = 0;

    virtual bool isFriend(const std::string& facebookId) = 0;
    virtual void notifyFriendOnline(const std::string& name, int trophies, int driver) = 0;
    virtual void showNativeGameInvite(const std::string& name, const std::string& id, bool revenge) = 0;
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
    // A challenge went out: the screen showing gives way to the challenger's
    // lobby. Clients without screens stay as they are.
    virtual void openChallengeLobby() {}

    virtual void addChatText(const std::string& text, const std::string& name, int trophies, int driver) = 0;
    virtual void addRaceChatText(const std::string& text, const std::string& name, int trophies,
                                 int driver) = 0;
    virtual void clearChat() = 0;
    virtual void clearRaceChat() = 0;
    virtual void addReportedName(const std::string& reported, const std::string& reporter, int value) = 0;
    // A received report with whether it carried a valid, fresh moderator signature.
    virtual void addModerationReport(const std::string& reported, const std::string& reporter, int value,
                                     bool moderatorSigned) {
        (void)moderatorSigned;
        addReportedName(reported, reporter, value);
    }
};
