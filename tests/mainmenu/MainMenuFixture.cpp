/*
 * Builds and takes down the world a main menu test runs in: an engine rig, a recording host,
 * recording routes and a fresh application object. Much of this is reached through shared
 * singletons, so SetUp installs each piece and TearDown puts it back for the next test. Menus are
 * built and shown in separate steps, which lets a derived fixture add panels in between.
 */
#include "tests/mainmenu/MainMenuFixture.h"

#include <cstdlib>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/Scene.h"
#include "host/LocalLiveBus.h"
#include "tests/support/ScreenStage.h"

MenuTestHost::MenuTestHost() : host::DesktopHostPlatform(std::make_unique<host::LocalLiveBus>(), "menu-test") {}

void MenuTestHost::liveGetGameCenterName() { calls.push_back("liveGetGameCenterName()"); }
void MenuTestHost::showLeaderboard() { calls.push_back("showLeaderboard()"); }
void MenuTestHost::openURL(const std::string& address) { calls.push_back("openURL(" + address + ")"); }
double MenuTestHost::liveCheckTime() { return serverTime; }

// Passes the answer straight on to the menu, so the time a test sets reaches it without the game's
// own routes.
void MenuTestRoutes::menuReceivedTime(VornMenu* menu, double serverTime) { menu->recvTime(serverTime); }

void MenuTestRoutes::refreshChat(Screen screen) {
    if (screen == Screen::Menu) GameApplication::sharedApplication()->getPVornMenu()->refreshChat();
}

void MainMenuFixture::SetUp() {
    rig = testing_support::ScreenStage::openRig(VORN_ASSET_DIR, folder.path());
    engine::AudioEngine::shared()->setEffectsVolume(1);
    engine::AudioEngine::shared()->setBackgroundMusicVolume(1);
    host::HostPlatform::install(&host);
    MainMenuLinks::setShopScene(nullptr);
    MainMenuLinks::setFriendsScene(nullptr);
    // A fixed seed makes the drand48 family give the same sequence in each test.
    srand48(7);
    // Not held by the fixture: app() reaches it through sharedApplication(), and TearDown drops it
    // through ScreenStage.
    GameApplication* application = new GameApplication();
    application->initInstance();
    CommonGameManager::sharedManager()->setRoutes(&routes);
}

void MainMenuFixture::TearDown() {
    // Shown first so that the menu leaves its scene while the application, host and routes are
    // still in place; leaving can still pay out and play or stop sounds.
    rig->show(engine::Scene::create());
    rig.reset();
    // The manager outlives the fixture, whose routes are a member, so a pointer left here would
    // dangle.
    CommonGameManager::sharedManager()->setRoutes(nullptr);
    CommonGameManager::sharedManager()->setVornMenuP(nullptr);
    MainMenuLinks::setShopScene(nullptr);
    MainMenuLinks::setFriendsScene(nullptr);
    host::HostPlatform::install(nullptr);
    testing_support::ScreenStage::dropApplication();
    engine::AudioEngine::shared()->setEffectsVolume(1);
    engine::AudioEngine::shared()->setBackgroundMusicVolume(1);
}

GameApplication& MainMenuFixture::app() const {
    return *GameApplication::sharedApplication();
}

void MainMenuFixture::setUpReturningPlayer(const std::string& name) {
    app().setMyFacebookName(name);
    app().setPlays(4);
    app().setCoins(300);
    app().setUserGroup(2);
}

VornMenu* MainMenuFixture::buildMenu() {
    VornMenu* menu = VornMenu::node();
    EXPECT_NE(menu, nullptr);
    return menu;
}

VornMenu* MainMenuFixture::showMenu() {
    return showMenu(buildMenu());
}

VornMenu* MainMenuFixture::showMenu(VornMenu* menu) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);
    rig->show(scene);
    return menu;
}

void MainMenuFixture::press(const SoundMenuItem* button) {
    // On a null button this returns from press() only; the test records a failure and carries on.
    ASSERT_NE(button, nullptr);
    rig->tap(testing_support::EngineTestRig::worldPosition(button));
    // One frame after the tap, so that callers see the results of the press.
    rig->step();
}
