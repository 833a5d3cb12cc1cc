/*
 * Gives the lobby tests a working environment and the means to drive it. SetUp opens the rig,
 * installs host and routes, and only then creates the application; TearDown removes the scene
 * first and the application last. Simulated time moves only through frames and seconds, apart from
 * the single rig step that press adds. Joins from peers go straight into the live manager, so they
 * take effect without a frame.
 */
#include "tests/lobby/LobbyFixture.h"

#include <cstdlib>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/AudioEngine.h"
#include "engine/Scene.h"
#include "host/HostPlatform.h"
#include "host/LocalLiveBus.h"
#include "tests/support/ScreenStage.h"

LobbyFixture::LobbyFixture()
    : hub(std::make_shared<host::LocalLiveHub>()),
      platform(std::make_unique<host::LocalLiveBus>(hub), "uuid-lobby") {}

void LobbyFixture::SetUp() {
    rig = testing_support::ScreenStage::openRig(VORN_ASSET_DIR, folder.path(), designSize);
    platform.setCallbacks(GameHostCallbacks::shared());
    host::HostPlatform::install(&platform);
    CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    CommonGameManager::sharedManager()->setLastInviterID("");
    // A fixed seed makes the drand48 family give the same sequence in each test.
    srand48(7);
    GameApplication* application = new GameApplication();
    application->initInstance();
    application->setMyFacebookName("Ann");
    application->setMyFacebookID(kMyFacebookID);
    application->setRanking(2500);
    application->setPlays(4);
    application->setUserGroup(2);
    // At 0 a public lobby keeps searching; tests that want a bot race raise this before opening
    // one.
    application->setBotGamePercentage(0);
}

void LobbyFixture::TearDown() {
    // The empty scene destroys the lobby while the application and managers it unregisters from
    // still exist.
    rig->show(engine::Scene::create());
    rig.reset();
    testing_support::ScreenStage::leaveLiveRoom();
    frames(1);
    CommonGameManager::sharedManager()->setVornMenuP(nullptr);
    host::HostPlatform::install(nullptr);
    testing_support::ScreenStage::dropApplication();
}

GameApplication& LobbyFixture::app() const {
    return *GameApplication::sharedApplication();
}

VornLiveManager& LobbyFixture::live() const {
    return *VornLiveManager::sharedManager();
}

LoadingLive* LobbyFixture::openLobby(int mode) {
    engine::Scene* scene = LoadingLive::scene(mode);
    // ASSERT_NE needs a void function, so callers assert on the null returned here.
    EXPECT_NE(scene, nullptr);
    if (!scene) {
        return nullptr;
    }
    rig->show(scene);
    return runningLayer<LoadingLive>();
}

void LobbyFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        platform.beginFrame(testing_support::EngineTestRig::kFrameDelta);
        if (rig) {
            rig->step();
        }
    }
}

void LobbyFixture::seconds(float duration) {
    // Adding 0.5 rounds to the nearest frame, so float error cannot drop one.
    frames(static_cast<int>(duration / testing_support::EngineTestRig::kFrameDelta + 0.5f));
}

void LobbyFixture::peerJoins(int liveID, const std::string& name, int car, const std::string& fullName) {
    const std::string message =
        LiveMessageFormat::join("uuid-" + name, liveID, name, 1, car, 2, 4100, 3, !fullName.empty(), fullName);
    live().liveData(message, live().getMyChannel());
}

void LobbyFixture::press(const SoundMenuItem* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getParent(), nullptr);
    const engine::Rect box = button->boundingBox();
    // The box is in the parent's coordinates, so the parent converts it.
    rig->tap(button->getParent()->convertToWorldSpace(engine::Point(box.getMidX(), box.getMidY())));
    rig->step();
}
