/*
 * Starts a small copy of the game for a test and takes it down again, while a recording host keeps
 * the platform calls as plain strings and pack numbers. SetUp opens the rig first, then loads the
 * atlas, sets up host, routes and race maker, and builds the application last. TearDown clears
 * those global hooks again, since they point into the fixture. In between, tests show scenes, tap
 * nodes and step frames through the rig.
 */
#include "tests/older/OlderFixture.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/menus/RaceSceneFactory.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "host/LocalLiveBus.h"
#include "tests/support/ScreenStage.h"

OlderTestHost::OlderTestHost() : host::DesktopHostPlatform(std::make_unique<host::LocalLiveBus>(), "older-test") {}

// Only the pack number is kept, and nothing is delivered, so a test sees the request but no coins
// arrive from it.
void OlderTestHost::purchaseItem(int pack, bool) { purchases.push_back(pack); }
void OlderTestHost::showTapjoy() { calls.push_back("showTapjoy()"); }
void OlderTestHost::openURL(const std::string& address) { calls.push_back("openURL(" + address + ")"); }
void OlderTestHost::showAchievements() { calls.push_back("showAchievements()"); }
void OlderTestHost::showLeaderboard() { calls.push_back("showLeaderboard()"); }
void OlderTestHost::logEvent(const std::string& name) { calls.push_back("logEvent(" + name + ")"); }

bool OlderTestHost::called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void OlderFixture::SetUp() {
    rig = testing_support::ScreenStage::openRig(VORN_ASSET_DIR, folder.path());
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile("vornsprites.plist");
    engine::AudioEngine::shared()->setEffectsVolume(1);
    engine::AudioEngine::shared()->setBackgroundMusicVolume(1);
    host::HostPlatform::install(&host);
    CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    // The maker captures this fixture, so it must be cleared before the fixture goes away. It
    // notes the level and hands back an empty scene in place of a race.
    RaceSceneFactory::setMaker([this](int level) {
        racesMade.push_back(level);
        return engine::Scene::create();
    });
    // A fixed seed makes the drand48 family give the same sequence after each set-up.
    srand48(7);
    GameApplication* application = new GameApplication();
    application->initInstance();
}

void OlderFixture::TearDown() {
    // An empty scene takes over while rig, host and application still exist, so the test's own
    // screens are not left running without them.
    rig->show(engine::Scene::create());
    rig.reset();
    RaceSceneFactory::setMaker(nullptr);
    host::HostPlatform::install(nullptr);
    testing_support::ScreenStage::dropApplication();
    engine::AudioEngine::shared()->setEffectsVolume(1);
    engine::AudioEngine::shared()->setBackgroundMusicVolume(1);
}

GameApplication& OlderFixture::app() const { return *GameApplication::sharedApplication(); }

void OlderFixture::show(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    rig->show(scene);
}

void OlderFixture::press(const engine::Node* button) {
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    // The middle is worked out in the node's own coordinates, then converted: a 60 by 40 button is
    // tapped at its local (30, 20), wherever its parents put it.
    rig->tap(button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    rig->step();
}

void OlderFixture::settle() {
    engine::Director* director = engine::Director::shared();
    // A queued next scene counts as unsettled too. After 300 frames the loop gives up without
    // reporting a failure, so callers must check what is running.
    for (int frame = 0; frame < 300 && (director->isInTransition() || director->getNextScene()); ++frame) {
        rig->step();
    }
}
