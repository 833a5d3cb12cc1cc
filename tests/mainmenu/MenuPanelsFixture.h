#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "tests/mainmenu/MainMenuFixture.h"

namespace engine {
class Node;
}  // namespace engine

class VornMenuChat;
class VornMenuDailyBox;

// The menu's host, also recording the text entry, the report dialog and
// what is published.
class PanelsTestHost : public MenuTestHost {
public:
    int textEntries = 0;
    std::vector<std::string> reports;
    std::vector<std::string> published;

    void showEnterText() override { ++textEntries; }
    void showReport(const std::string& nickname) override { reports.push_back(nickname); }
    void livePublish(const std::string& message, const std::string& channel) override;
};

// The menu's routes, also recording the world chat sent and telling the
// registered main menu that a line went out, as the game's routes do.
class PanelsTestRoutes : public MenuTestRoutes {
public:
    std::vector<std::string> worldChat;

    void sendChatMessage(const std::string& text, bool raceChat) override;
    void chatMessageSent(Screen screen) override;
};

// The main menu with its chat panel and daily box, a fixed local clock and
// a host answering a chosen server time.
class MenuPanelsFixture : public MainMenuFixture {
protected:
    // The local clock; the server's stands kServerAhead seconds ahead.
    static constexpr time_t kLocalSeconds = 1000000 - 30;
    static constexpr int kServerAhead = 30;
    static constexpr int kServerSeconds = kLocalSeconds + kServerAhead;

    void SetUp() override;
    void TearDown() override;

    // The host's answer to the next time request, in seconds of server time.
    void answerServerTime(double seconds);
    // A menu built with its panels and shown; the server time is answered at once.
    VornMenu* showFullMenu();
    VornMenuChat* chatOf(VornMenu* menu) const;
    VornMenuDailyBox* boxOf(VornMenu* menu) const;
    int soundsPlayed(const std::string& name) const;

    time_t localSeconds = kLocalSeconds;
    PanelsTestHost panelsHost;
    PanelsTestRoutes panelsRoutes;
};
