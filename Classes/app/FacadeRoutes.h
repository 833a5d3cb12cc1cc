#pragma once

#include <string>
#include <vector>

class VornMatch;
class VornMenu;

// How app/ reaches the layers above it: the live manager, the screens
// registered on the application object and the scenes it opens. The facade
// and the application object decide what an event is for; a FacadeRoutes
// delivers it. The game's composition root installs GameFacadeRoutes; tests
// install recording ones.
class FacadeRoutes {
public:
    // The screens the facade reaches through their registrations on the
    // application object (Hud, PLoadingLive, PVornShop, PVornMenu,
    // PVornWinners, FlinderMatch).
    enum class Screen { Hud, Lobby, Shop, Menu, Winners, Friends };

    virtual ~FacadeRoutes() = default;

    // Live manager.
    virtual void lobbyRandSend() = 0;
    virtual void lobbyRandComplete() = 0;
    virtual void liveData(const std::string& message, const std::string& channel) = 0;
    virtual void connectedToChannel(const std::string& channel) = 0;
    virtual void recvTimeLatencyTest(double latency, double serverTime) = 0;
    virtual void joinWorld(bool announce) = 0;
    virtual void leaveWorld() = 0;
    virtual void leaveGameChannel() = 0;
    // World chat when raceChat is false, else the race channel's chat.
    virtual void sendChatMessage(const std::string& text, bool raceChat) = 0;
    virtual void reportName(const std::string& name) = 0;
    virtual void ignoreInvite(const std::string& inviterId) = 0;
    // The live manager drops its lobby screen, aborts the search, deletes
    // its racers and clears its private-game flag.
    virtual void abandonLobby() = 0;
    // The live manager forgets its lobby screen.
    virtual void dropLobbyScreen() = 0;

    // Screens (each called only while the screen is registered).
    // The main menu that waits for the server time (the daily box).
    virtual void menuReceivedTime(VornMenu* menu, double serverTime) = 0;
    virtual void chatMessageSent(Screen screen) = 0;
    virtual void cleanUpChat(Screen screen) = 0;
    virtual void showOnlineBanner(Screen screen, const std::string& text, int skin) = 0;
    virtual void showFriendButton(Screen screen) = 0;
    virtual void refreshFriends() = 0;
    virtual void refreshCounters(Screen screen) = 0;
    // The world chat of the main menu or the lobby shows the chat log again.
    virtual void refreshChat(Screen screen) = 0;
    // The race overlay's pause button action (opens the pause menu).
    virtual void pauseRace() = 0;
    virtual void friendResult(VornMatch* screen, int count, const std::vector<std::string>& ids,
                              const std::vector<std::string>& names) = 0;
    // Replaces the running scene with the lobby in this mode, without a transition.
    virtual void openLobby(int mode) = 0;
    // Replaces the running scene with the main menu, without a transition.
    virtual void openMainMenu() = 0;
    // Runs the intro screen as the first scene.
    virtual void runIntro() = 0;
};
