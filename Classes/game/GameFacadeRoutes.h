#pragma once

#include "Classes/app/FacadeRoutes.h"

// The game's routes: the live manager's entry points and the registered
// screens. A screen class that is not part of the game yet gets a log line
// naming what it would have been told.
class GameFacadeRoutes : public FacadeRoutes {
public:
    static GameFacadeRoutes* shared();

    void lobbyRandSend() override;
    void lobbyRandComplete() override;
    void liveData(const std::string& message, const std::string& channel) override;
    void connectedToChannel(const std::string& channel) override;
    void recvTimeLatencyTest(double latency, double serverTime) override;
    void joinWorld(bool announce) override;
    void leaveWorld() override;
    void leaveGameChannel() override;
    void sendChatMessage(const std::string& text, bool raceChat) override;
    void reportName(const std::string& name) override;
    void ignoreInvite(const std::string& inviterId) override;
    void abandonLobby() override;
    void dropLobbyScreen() override;

    void menuReceivedTime(VornMenu* menu, double serverTime) override;
    void chatMessageSent(Screen screen) override;
    void cleanUpChat(Screen screen) override;
    void showOnlineBanner(Screen screen, const std::string& text, int skin) override;
    void showFriendButton(Screen screen) override;
    void refreshFriends() override;
    void refreshCounters(Screen screen) override;
    void refreshChat(Screen screen) override;
    void pauseRace() override;
    void friendResult(VornMatch* screen, int count, const std::vector<std::string>& ids,
                      const std::vector<std::string>& names) override;
    void openLobby(int mode) override;
    void openMainMenu() override;
    void runIntro() override;

    static const char* screenName(Screen screen);
};
