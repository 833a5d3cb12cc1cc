/*
 * Declares a routes object that tests hand to a manager by pointer and then question through its
 * list of calls. The manager keeps using that pointer, so this object has to stay alive until the
 * routes are replaced or set to null.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/app/FacadeRoutes.h"

// Routes that record every hand-on as "name(arg,arg)".
class RecordingRoutes : public FacadeRoutes {
public:
    // Grows for the whole test and is not cleared between steps, so a check for an empty list
    // covers everything before it. Each test starts with an empty one, as the fixture is built
    // anew.
    std::vector<std::string> calls;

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
    // Only the first count pairs of id and name are recorded, even if the lists are longer.
    void friendResult(VornMatch* screen, int count, const std::vector<std::string>& ids,
                      const std::vector<std::string>& names) override;
    void openLobby(int mode) override;
    void openMainMenu() override;
    void runIntro() override;

    // Gives the lower-case word used for a screen in the recorded text.
    static std::string name(Screen screen);
};
