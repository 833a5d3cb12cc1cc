/*
 * Extends the menu fixture with the chat panel and the daily box, under a local clock that moves
 * only when a test changes localSeconds. Its own host and routes take the place of the base ones,
 * so tests set and read panelsHost and panelsRoutes.
 */
#include "tests/mainmenu/MenuPanelsFixture.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/menus/VornMenuChat.h"
#include "Classes/menus/VornMenuDailyBox.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/TimeOfDay.h"

void PanelsTestHost::livePublish(const std::string& message, const std::string& channel) {
    published.push_back(channel + ": " + message);
}

void PanelsTestRoutes::sendChatMessage(const std::string& text, bool raceChat) {
    // Race chat is dropped, so worldChat holds world lines alone.
    if (!raceChat) {
        worldChat.push_back(text);
    }
}

void PanelsTestRoutes::chatMessageSent(Screen screen) {
    GameApplication* app = GameApplication::sharedApplication();
    if (screen == Screen::Menu && app->getPVornMenu()) {
        app->getPVornMenu()->chatMessageSent();
    }
}

void MenuPanelsFixture::SetUp() {
    MainMenuFixture::SetUp();
    // Has to follow the base SetUp, which installs its own host and routes and would otherwise
    // override these.
    host::HostPlatform::install(&panelsHost);
    CommonGameManager::sharedManager()->setRoutes(&panelsRoutes);
    engine::setTimeOfDaySource([this](struct timeval* now) {
        now->tv_sec = localSeconds;
        now->tv_usec = 0;
        return true;
    });
}

void MenuPanelsFixture::TearDown() {
    // The base goes first so that the menu leaves under the fixed clock. The source captures this
    // fixture and must then be removed before the fixture is destroyed.
    MainMenuFixture::TearDown();
    engine::setTimeOfDaySource(nullptr);
}

void MenuPanelsFixture::answerServerTime(double seconds) {
    // The host answers in ten-millionths of a second: 1000000 seconds becomes 1e13.
    panelsHost.serverTime = seconds * 1e7;
}

VornMenu* MenuPanelsFixture::showFullMenu() {
    VornMenu* menu = buildMenu();
    // Attached before showing, so the panels enter the scene together with the menu.
    menu->attachChatAndDailyBox();
    return showMenu(menu);
}

VornMenuChat* MenuPanelsFixture::chatOf(VornMenu* menu) const {
    const auto found = testing_support::EngineTestRig::findAll<VornMenuChat>(menu);
    // Null when the menu was built without its panels.
    return found.empty() ? nullptr : found.front();
}

VornMenuDailyBox* MenuPanelsFixture::boxOf(VornMenu* menu) const {
    const auto found = testing_support::EngineTestRig::findAll<VornMenuDailyBox>(menu);
    return found.empty() ? nullptr : found.front();
}

int MenuPanelsFixture::soundsPlayed(const std::string& name) const {
    // Counts plays recorded so far, not just those since the last call.
    int count = 0;
    for (const auto& event : rig->sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) {
        count += event.name == name ? 1 : 0;
    }
    return count;
}
