/*
 * Provides the results screen with a live room in which the local player is "Ann". SetUp opens the
 * rig, installs a recording host, creates the application and gives the live manager its identity
 * and channel. Tests then add racers, each entering through a join message handed to the manager,
 * and call showResults. TearDown ends the screen first and afterwards resets the shared state, so
 * that nothing carries over into the next test.
 */
#include "tests/results/ResultsFixture.h"

#include <cstdlib>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/RevengeStake.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MainMenuLinks.h"
#include "engine/Scene.h"
#include "host/HostPlatform.h"
#include "host/LocalLiveBus.h"
#include "tests/support/ScreenStage.h"

ResultsHost::ResultsHost() : host::DesktopHostPlatform(std::make_unique<host::LocalLiveBus>(), "uuid-me") {}

void ResultsHost::reportScore(int score, int board) {
    calls.push_back("reportScore(" + std::to_string(score) + "," + std::to_string(board) + ")");
}

void ResultsHost::share(const std::string& text) { calls.push_back("share(" + text + ")"); }

void ResultsHost::livePublish(const std::string& message, const std::string& channel) {
    // The call is noted with its channel only, then passed on so that the message still travels
    // over the local bus. The two calls above are recorded and go no further.
    calls.push_back("publish(" + channel + ")");
    host::DesktopHostPlatform::livePublish(message, channel);
}

void ResultsFixture::SetUp() {
    rig = testing_support::ScreenStage::openRig(VORN_ASSET_DIR, folder.path(), designSize);
    platform.setCallbacks(GameHostCallbacks::shared());
    host::HostPlatform::install(&platform);
    CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    // A fixed seed makes the drand48 family give the same numbers on every run.
    srand48(7);
    // No member owns this object: tests reach it through sharedApplication, and TearDown drops it
    // at the very end.
    GameApplication* application = new GameApplication();
    application->initInstance();
    application->setMyFacebookName("Ann");
    application->setUserGroup(3);
    application->setMatchType(GameApplication::kMatchTypeLive);
    RevengeStake::forget();
    live().setMyUUID("uuid-me");
    live().setMyLiveID(kMyLiveID);
    live().setMyChannel(kChannel);
}

void ResultsFixture::TearDown() {
    // Swapping in an empty scene ends the results screen while the rig, the live manager and the
    // application all still exist.
    rig->show(engine::Scene::create());
    rig.reset();
    VornLiveManager& manager = live();
    manager.leaveGameChannel();
    manager.clearLivePlayers();
    manager.setPrivateGame(false);
    manager.setMyChannel("");
    RevengeStake::forget();
    MainMenuLinks::setShopScene(nullptr);
    MainMenuLinks::setFriendsScene(nullptr);
    // The platform is a member of the fixture, so it must be uninstalled before it is destroyed
    // along with it.
    host::HostPlatform::install(nullptr);
    testing_support::ScreenStage::dropApplication();
}

GameApplication& ResultsFixture::app() const { return *GameApplication::sharedApplication(); }

VornLiveManager& ResultsFixture::live() const { return *VornLiveManager::sharedManager(); }

void ResultsFixture::racer(int liveID, const std::string& name, float finishTime) {
    // The local racer has to join under the UUID given to the manager in SetUp; the others get one
    // made from their name, such as "uuid-P2".
    const std::string clientId = liveID == kMyLiveID ? "uuid-me" : "uuid-" + name;
    live().liveData(LiveMessageFormat::join(clientId, liveID, name, 1, liveID % 5, 2, 4100, 3, false, ""),
                    kChannel);
    LivePlayer* player = live().getPlayerWithID(liveID);
    // A failed assertion leaves only this function, so the calling test goes on.
    ASSERT_NE(player, nullptr) << name;
    player->setFinishTime(finishTime);
}

void ResultsFixture::roomWithMyPlace(int myPlace, int racers) {
    // With myPlace 2 and four racers the finish times are P2 31, Ann 32, P3 33 and P4 34. A place
    // outside 1 to racers leaves Ann out of the room.
    int other = 2;
    for (int place = 1; place <= racers; ++place) {
        if (place == myPlace) {
            racer(kMyLiveID, "Ann", 30.0f + place);
        } else {
            racer(other, "P" + std::to_string(other), 30.0f + place);
            ++other;
        }
    }
}

WinnersVorn* ResultsFixture::showResults() {
    engine::Scene* scene = WinnersVorn::scene();
    EXPECT_NE(scene, nullptr);
    // EXPECT_NE records the failure but does not stop, so the null scene has to be turned away
    // here. Callers must check the result for null.
    if (!scene) {
        return nullptr;
    }
    rig->show(scene);
    auto found = testing_support::EngineTestRig::findAll<WinnersVorn>(rig->runningScene());
    return found.empty() ? nullptr : found.front();
}

int ResultsFixture::callsStartingWith(const std::string& prefix) const {
    int count = 0;
    for (const std::string& call : platform.calls) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; an empty prefix counts all the calls.
        count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}
