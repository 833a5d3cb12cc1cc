/*
 * Builds the surroundings the friends screen needs and advances them frame by frame. SetUp opens
 * the rig, installs the host and the routes, fills in a logged-in player and brings Bob online,
 * then shows a plain scene; openScreen pushes the friends screen over it. Tests must call frames
 * or seconds for scene changes and timed actions to take effect.
 */
#include "tests/friends/FriendsScreenFixture.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/VornMatch.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "host/HostPlatform.h"
#include "host/LocalLiveBus.h"
#include "tests/support/ScreenStage.h"

GameApplication* PresenceServices::application() { return GameApplication::sharedApplication(); }

// Messages on other channels are dropped, so counts taken from sentOnWorld concern "world" alone.
void PresenceServices::publish(const std::string& message, const std::string& channel) {
    if (channel == "world") {
        sentOnWorld.push_back(message);
    }
}

FriendsScreenFixture::FriendsScreenFixture() : platform(std::make_unique<host::LocalLiveBus>(), "uuid-friends") {}

void FriendsScreenFixture::SetUp() {
    // designSize is read here, so a later change to it has no effect on the open rig.
    rig = testing_support::ScreenStage::openRig(VORN_ASSET_DIR, folder.path(), designSize);
    platform.setCallbacks(GameHostCallbacks::shared());
    host::HostPlatform::install(&platform);
    CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    // A fixed seed makes the drand48 family give the same numbers in each test.
    srand48(5);
    GameApplication* application = new GameApplication();
    application->initInstance();
    application->setMyFacebookName("Ann");
    application->setMyFacebookID(kMyFacebookID);
    application->setMyFullName("Ann Lee");
    application->setFacebookLoggedIn(true);
    application->setCoins(1200);
    application->setCash(30);
    application->setRanking(2550);
    presence.friends = {kBobID};
    live.liveData(LiveMessageFormat::world(kBobID, "Bob Stone", 4100, 2, "Bob"), "world");
    rig->show(engine::Scene::create());
}

void FriendsScreenFixture::TearDown() {
    rig->show(engine::Scene::create());
    rig.reset();
    testing_support::ScreenStage::leaveLiveRoom();
    // The rig is already gone, so this frame advances only the platform.
    frames(1);
    CommonGameManager::sharedManager()->resetDelegate();
    // The platform is a member of the fixture, so the host must let go of it before it is
    // destroyed.
    host::HostPlatform::install(nullptr);
    testing_support::ScreenStage::dropApplication();
}

GameApplication& FriendsScreenFixture::app() const { return *GameApplication::sharedApplication(); }

VornMatch* FriendsScreenFixture::openScreen() {
    engine::Scene* scene = VornMatch::scene(nullptr);
    EXPECT_NE(scene, nullptr);
    if (!scene) {
        return nullptr;
    }
    VornMatch* screen = dynamic_cast<VornMatch*>(scene->getChildren().front());
    // Set before the push, so the screen already has the fixture's manager when it is entered.
    screen->setLiveManager(&live);
    engine::Director::shared()->pushScene(scene);
    frames(1);
    return screen;
}

void FriendsScreenFixture::answerWithBobAndCy(VornMatch* screen) {
    screen->friendResult(2, {kBobID, kCyID}, {"Bob Stone", "Cy Marsh"});
}

void FriendsScreenFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        platform.beginFrame(testing_support::EngineTestRig::kFrameDelta);
        if (rig) {
            rig->step();
        }
    }
}

void FriendsScreenFixture::seconds(float duration) {
    // Adding 0.5 rounds to the nearest frame count: a quotient of 14.99 gives 15 frames, where a
    // bare cast would give 14.
    frames(static_cast<int>(duration / testing_support::EngineTestRig::kFrameDelta + 0.5f));
}

std::vector<std::string> FriendsScreenFixture::labelsUnder(engine::Node* node) {
    std::vector<std::string> texts;
    for (engine::LabelBMFont* label : testing_support::EngineTestRig::findAll<engine::LabelBMFont>(node)) {
        texts.push_back(label->getString());
    }
    return texts;
}
