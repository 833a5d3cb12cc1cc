/*
 * Declares the LiveServices implementation used while the game runs. It adds no fields and no
 * methods beyond the interface, so callers can work through a LiveServices reference, and a new
 * service has to be declared there before it is overridden here.
 */
#pragma once

#include "Classes/live/LiveServices.h"

// The live manager's services in the running game: the shared application
// object, the host through the facade and the host bridge.
class GameLiveServices : public LiveServices {
public:
    // Null while no application object exists.
    GameApplication* application() override;

    void publish(const std::string& message, const std::string& channel) override;
    void joinChannel(const std::string& channel) override;
    void leaveChannel(const std::string& channel) override;
    void checkTime() override;
    std::string uuid() override;
    void randSendTimer(double seconds, bool complete) override;
    void logEvent(const std::string& name) override;
    // Writes seconds only when it returns true.
    bool secondsNow(long& seconds) override;

    bool isFriend(const std::string& facebookId) override;
    void notifyFriendOnline(const std::string& name, int trophies, int driver) override;
    void showNativeGameInvite(const std::string& name, const std::string& id, bool revenge) override;
    void messageBox(const std::string& text, const std::string& title) override;
    // Closes the current game and menu screens, so callers should not rely on those objects
    // afterwards.
    void openChallengeLobby() override;

    void addChatText(const std::string& text, const std::string& name, int trophies, int driver) override;
    void addRaceChatText(const std::string& text, const std::string& name, int trophies, int driver) override;
    void clearChat() override;
    void clearRaceChat() override;
    void addReportedName(const std::string& reported, const std::string& reporter, int value) override;
    // addReportedName ends up here with moderatorSigned false.
    void addModerationReport(const std::string& reported, const std::string& reporter, int value,
                             bool moderatorSigned) override;
};
