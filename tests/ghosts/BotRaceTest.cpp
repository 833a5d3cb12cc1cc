#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/hud/InfiniteParticles.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/race/CameraFollow.h"
#include "Classes/race/Mine.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/RaceSync.h"
#include "Classes/race/Wheel.h"
#include "Classes/race/VornAutopilotDriver.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "host/DesktopHostPlatform.h"
#include "host/HostPlatform.h"
#include "host/LocalLiveBus.h"
#include "tests/support/EngineTestRig.h"

namespace {

// A whole bot race of the game's live manager, driven by the autopilot.
class BotRace : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<GameApplication>();
        app->setTabletScale(1);
        app->setTabletRatio(engine::Point(1, 1));
        app->setRetinaScale(1);
        app->setBotGamePercentage(1.0f);
        app->setMyFacebookName("Ann");
        platform.setCallbacks(GameHostCallbacks::shared());
        host::HostPlatform::install(&platform);
        CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
        RaceSync::setResultsMaker([this] {
            ++resultsShown;
            return nullptr;
        });
    }
    void TearDown() override {
        RaceSync::setResultsMaker(nullptr);
        rig.reset();
        live()->setLoadingScreenNULL();
        live()->clearLivePlayers();
        live()->leaveGameChannel();
        host::HostPlatform::install(nullptr);
    }
    static VornLiveManager* live() { return VornLiveManager::sharedManager(); }

    GameNode* startBotRace() {
        LoadingLive* lobby = new LoadingLive();
        live()->findNewGame(lobby);
        const int level = lobby->getLevel();
        live()->setLoadingScreenNULL();
        lobby->release();
        engine::Scene* scene = LevelSceneFactory::sceneForLevel(level);
        if (!scene) return nullptr;
        scene->addChild(VornAutopilotDriver::driver());
        rig->show(scene);
        return app->getGame();
    }

    host::DesktopHostPlatform platform{std::make_unique<host::LocalLiveBus>(), "uuid-bots"};
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<testing_support::EngineTestRig> rig = std::make_unique<testing_support::EngineTestRig>();
    int resultsShown = 0;
};

TEST_F(BotRace, ThreeBotsDriveTheirRunsAndEveryRacerGetsAFinishTime) {
    GameNode* race = startBotRace();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(live()->isBotGame());
    HeroVorn* hero = dynamic_cast<HeroVorn*>(race->getHero());
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->getRaceSync(), nullptr);
    EXPECT_EQ(hero->getRaceSync()->getBotPlayback().hasRuns(), true);
    int allDoneFrame = -1;
    int frame = 0;
    for (; frame < 180 * 60 && resultsShown == 0; ++frame) {
        rig->step();
        if (allDoneFrame < 0 && live()->allPlayersDone()) allDoneFrame = frame;
    }
    ASSERT_GE(allDoneFrame, 0);
    // A second after the last finish, give or take the frames the hand-off takes to notice.
    EXPECT_GE(frame - allDoneFrame, 60);
    EXPECT_LE(frame - allDoneFrame, 64);
    EXPECT_TRUE(hero->getRaceSync()->isReadySent());
    EXPECT_TRUE(live()->isStarted());
    for (const LivePlayer* racer : live()->getLivePlayers()) {
        EXPECT_GT(racer->getFinishTime(), 0) << "racer " << racer->getLiveID();
        EXPECT_LT(racer->getFinishTime(), VornLiveManager::kNotFinishedAbove) << "racer " << racer->getLiveID();
    }
    EXPECT_EQ(resultsShown, 1);
}

// Each ghost's exhaust, dirt, glow and nuke flame sit on the race layer and
// follow its car; a ghost driving on the ground burns its exhaust.
TEST_F(BotRace, GhostsCarryTheirEffects) {
    GameNode* race = startBotRace();
    ASSERT_NE(race, nullptr);
    bool burned = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        rig->step();
        for (const LivePlayer* racer : live()->getLivePlayers()) {
            burned = burned || (racer->getAngledBurnEmitter() && racer->getAngledBurnEmitter()->isActive());
        }
    }
    EXPECT_TRUE(burned);
    for (const LivePlayer* racer : live()->getLivePlayers()) {
        if (racer->getLiveID() == live()->getMyLiveID()) continue;
        SCOPED_TRACE(racer->getLiveID());
        for (const engine::Node* effect : {static_cast<engine::Node*>(racer->getAngledBurnEmitter()),
                                           static_cast<engine::Node*>(racer->getDirtEmitter()),
                                           static_cast<engine::Node*>(racer->getBackWheelEmitter()),
                                           static_cast<engine::Node*>(racer->getNukeEmitter())}) {
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->getParent(), race);
        }
        ASSERT_NE(racer->getWheel1(), nullptr);
        // Placed before this frame's sprites moved: within a frame's travel.
        const engine::Point rear = racer->getWheel1()->getPosition() + engine::Point(0, 20);
        EXPECT_NEAR(racer->getAngledBurnEmitter()->getPositionX(), rear.x, 40);
        EXPECT_NEAR(racer->getAngledBurnEmitter()->getPositionY(), rear.y, 40);
    }
}

// Bots pick up the mystery boxes they drive through and fire what they drew;
// after the local finish the camera watches the racers still out.
TEST_F(BotRace, BotsFireTheirPickupsAndTheFinishIsWatched) {
    GameNode* race = startBotRace();
    ASSERT_NE(race, nullptr);
    HeroVorn* hero = dynamic_cast<HeroVorn*>(race->getHero());
    ASSERT_NE(hero, nullptr);
    VornHUD* hud = race->getHud();
    ASSERT_NE(hud, nullptr);
    std::map<int, bool> loaded;
    int shots = 0;
    bool seenShot = false;
    int finishFrame = -1;
    for (int frame = 0; frame < 180 * 60 && resultsShown == 0 && finishFrame < 0; ++frame) {
        rig->step();
        for (const LivePlayer* racer : live()->getLivePlayers()) {
            if (racer->getLiveID() == live()->getMyLiveID()) continue;
            bool& wasLoaded = loaded[racer->getLiveID()];
            if (racer->getLastWeaponLoad() > 0) {
                wasLoaded = true;
            } else if (wasLoaded) {
                wasLoaded = false;
                ++shots;
            }
        }
        seenShot = seenShot || hud->getKillRowsInUse() > 0 ||
                   !testing_support::EngineTestRig::findAll<Mine>(race).empty();
        if (race->getGameState() == GameStateFinished) finishFrame = frame;
    }
    EXPECT_GT(shots, 0) << "no bot fired a weapon it picked up";
    EXPECT_TRUE(seenShot) << "no bot weapon showed in the race";
    ASSERT_GE(finishFrame, 0) << "the local car did not finish";
    // The distance score is taken at the line (the car moved on within that frame).
    EXPECT_GT(race->getScore(), 0u);
    EXPECT_NEAR(static_cast<float>(race->getScore()), static_cast<float>(hud->getScore()), 3);

    // The win menu and the watching message come half a second after the finish.
    EXPECT_EQ(hud->getCloseMenu(), nullptr);
    rig->stepSeconds(0.4f);
    EXPECT_EQ(hud->getCloseMenu(), nullptr);
    rig->stepSeconds(0.2f);
    EXPECT_NE(hud->getCloseMenu(), nullptr);
    EXPECT_EQ(hud->getPopLabel()->getString(), "Race Finishing.. (watching)");
    EXPECT_TRUE(hud->getPopLabel()->isVisible());
    EXPECT_TRUE(hero->getRaceSync()->isFollowingLosers());
    rig->stepSeconds(0.3f);
    // The camera moves on at each standings refresh (every 0.2 s), so a racer
    // that finished or was overtaken since the last one is still watched for
    // up to that long.
    ASSERT_NE(race->getCamera(), nullptr);
    LivePlayer* leader = live()->getLeaderNotFinished();
    for (int frame = 0; leader && frame < 30 && race->getCamera()->getFollowedNode() != leader->getWheel1(); ++frame) {
        rig->step();
        leader = live()->getLeaderNotFinished();
    }
    if (leader) {
        EXPECT_EQ(race->getCamera()->getFollowedNode(), leader->getWheel1());
    }
}

}  // namespace
