#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/FacadeRoutes.h"
#include "host/DesktopHostPlatform.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

class GameApplication;
class SoundMenuItem;
class VornMenu;

// The desktop host recording the calls the main menu makes, answering the
// server time it is given.
class MenuTestHost : public host::DesktopHostPlatform {
public:
    MenuTestHost();

    std::vector<std::string> calls;
    double serverTime = 0;

    void liveGetGameCenterName() override;
    void showLeaderboard() override;
    void openURL(const std::string& address) override;
    double liveCheckTime() override;
};

// Facade routes that record what reaches the live manager and the lobby,
// and hand the server time and chat refreshes to the main menu as the
// game's do.
class MenuTestRoutes : public FacadeRoutes {
public:
    std::vector<int> lobbiesOpened;
    std::vector<double> latencyTests;

    void lobbyRandSend() override {}
    void lobbyRandComplete() override {}
    void liveData(const std::string&, const std::string&) override {}
    void connectedToChannel(const std::string&) override {}
    void recvTimeLatencyTest(double, double serverTime) override { latencyTests.push_back(serverTime); }
    void joinWorld(bool) override {}
    void leaveWorld() override {}
    void leaveGameChannel() override {}
    void sendChatMessage(const std::string&, bool) override {}
    void reportName(const std::string&) override {}
    void ignoreInvite(const std::string&) override {}
    void abandonLobby() override {}
    void dropLobbyScreen() override {}
    void menuReceivedTime(VornMenu* menu, double serverTime) override;
    void chatMessageSent(Screen) override {}
    void cleanUpChat(Screen) override {}
    void showOnlineBanner(Screen, const std::string&, int) override {}
    void showFriendButton(Screen) override {}
    void refreshFriends() override {}
    void refreshCounters(Screen) override {}
    void refreshChat(Screen screen) override;
    void pauseRace() override {}
    void friendResult(VornMatch*, int, const std::vector<std::string>&, const std::vector<std::string>&) override {}
    void openLobby(int mode) override { lobbiesOpened.push_back(mode); }
    void openMainMenu() override {}
    void runIntro() override {}
};

// The main menu over the generated content, with an application object in
// a fresh save folder, a recording host and recording facade routes.
class MainMenuFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameApplication& app() const;
    // A returning player with a nickname, so play goes to the lobby.
    void setUpReturningPlayer(const std::string& name = "Ann");
    // A built menu that has not been shown yet.
    VornMenu* buildMenu();
    // The menu shown in a scene of its own (entered, registered).
    VornMenu* showMenu();
    VornMenu* showMenu(VornMenu* menu);
    // A finger on the button's middle and off again, through the touch path.
    void press(const SoundMenuItem* button);

    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::EngineTestRig> rig;
    MenuTestHost host;
    MenuTestRoutes routes;
};
