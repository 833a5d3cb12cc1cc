/*
 * Runs the overlay inside a real GameNode race, where the neighbouring fixture tests use a fake
 * flow. SetUp writes a small flat track to a temp folder, registers a local racer with the shared
 * live manager and shows the race, which supplies its own overlay. The tests then press overlay
 * handlers or tap, step time and look at the race, the racer and the running scene. The manager
 * and the resource root are shared by the whole process, so TearDown restores both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/RaceFlow.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/MainRoadAutopilot.h"
#include "Classes/race/GameNode.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

namespace hud2_test {
namespace {

// A race over a flat drawing written to a temp folder.
class FlatRace : public GameNode {
public:
    // The constructor is private, so races are made here. The plain pointer goes to out before the
    // scene is built, because the returned scene alone does not give the caller a FlatRace.
    static engine::Scene* scene(const std::string& svgPath, FlatRace** out, unsigned level = 1)
    {
        FlatRace* race = new FlatRace(svgPath, level);
        *out = race;
        return sceneWithLayer(race);
    }

    std::string SVGFileName() override { return svgPath_; }
    void initGraphics() override
    {
        setLevel(level_);
        setLevelWorld(1);
        initCommonGraphics();
    }

private:
    FlatRace(std::string svgPath, unsigned level) : svgPath_(std::move(svgPath)), level_(level) {}

    std::string svgPath_;
    unsigned level_;
};

// The ground is one closed U shape: walls 160 wide rise to y 800 at both ends, and between x 160
// and 8000 the floor lies at y 1840, with y growing downwards.
const char* const kFlatDrawing =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns:sodipodi=\"urn:a\" xmlns:inkscape=\"urn:b\" width=\"8160\" height=\"2000\">\n"
    "<g inkscape:label=\"physics:track\">\n"
    "<path id=\"ground\" d=\"M 0,2000 L 0,800 L 160,800 L 160,1840 L 8000,1840 L 8000,800 L 8160,800 "
    "L 8160,2000 Z\" game_data=\"object=texturedpath_grass\"/>\n"
    "</g>\n</svg>\n";

// The overlay of a real race scene, racing with the game's live manager.
class RaceSceneOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<GameApplication>();
        app->setTabletScale(1);
        app->setTabletRatio(engine::Point(1, 1));
        app->setRetinaScale(1);
        previousRoot = engine::FileUtils::shared()->getResourceRoot();
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
        manager = VornLiveManager::sharedManager();
        // Remembered before it is replaced, because the manager outlives this test.
        previousRacer = manager->getMyLivePlayer();
        me.reset(LivePlayer::livePlayer(manager->getMyLiveID(), "Me", 100));
        // Registered before the scene is built, so the race has a local racer from the start.
        manager->setMyLivePlayer(me.get());
        // Writes the drawing and hands its path to the race. Later tests in this fixture that
        // build another race reuse the same file through folder.path.
        rig.show(FlatRace::scene(folder.write("track.svg", kFlatDrawing), &race));
        hud = race->getHud();
    }

    void TearDown() override
    {
        // The manager must let go of me before the fixture's members are destroyed, or it would
        // keep a pointer to a deleted racer.
        manager->setMyLivePlayer(previousRacer);
        engine::FileUtils::shared()->setResourceRoot(previousRoot);
    }

    // Members are destroyed in reverse order, so the rig goes before the temp folder and the
    // application.
    std::unique_ptr<GameApplication> app;
    testing_support::TempFolder folder;
    testing_support::EngineTestRig rig;
    VornLiveManager* manager = nullptr;
    LivePlayer* previousRacer = nullptr;
    std::unique_ptr<LivePlayer> me;
    FlatRace* race = nullptr;
    VornHUD* hud = nullptr;
    std::string previousRoot;
};

TEST_F(RaceSceneOverlayTest, TheOverlayDrivesItsOwnRace)
{
    ASSERT_NE(hud, nullptr);
    RaceFlow* flow = hud->getRaceFlow();
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->isRaceReady());
    EXPECT_EQ(flow->getRaceState(), GameStateRacing);
    EXPECT_FLOAT_EQ(flow->getGoalDistance(), race->getGoalDistance());
    // The flow finds the racer that SetUp gave to the live manager, not a copy.
    EXPECT_EQ(flow->getMyRacer(), me.get());
}

TEST_F(RaceSceneOverlayTest, TouchToStartHoldsTheRaceSceneUntilTheTouch)
{
    ASSERT_NE(hud, nullptr);
    hud->createTouchToStartMenu();
    EXPECT_TRUE(race->isRacePaused());
    hud->buttonPause(nullptr);
    rig.stepSeconds(0.2f);
    hud->resume(nullptr);
    rig.stepSeconds(0.2f);
    // Opening and closing the pause menu must not release a race that still waits for its first
    // touch.
    EXPECT_TRUE(race->isRacePaused());

    rig.tap(engine::Point(240, 160));
    rig.step();
    EXPECT_FALSE(race->isRacePaused());
}

TEST_F(RaceSceneOverlayTest, ARaceThatIsNotLiveWaitsForATouchOnceEntered)
{
    struct Case {
        const char* name;
        int matchType;
        unsigned level;
        bool held;
    };
    // The first level with match type 0 is the one row that is neither held nor paused. The same
    // level with match type 2 is held, so the exception depends on both values.
    const Case cases[] = {
        {"a level played straight away", 0, 3, true},
        {"the first level played straight away", 0, 1, false},
        {"the first level from another match", 2, 1, true},
        {"a live race waits for its countdown instead", GameApplication::kMatchTypeLive, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the race is built and shown, since entering the race is what decides whether
        // it waits.
        app->setMatchType(c.matchType);
        rig.show(FlatRace::scene(folder.path("track.svg"), &race, c.level));
        ASSERT_NE(race->getHud(), nullptr);
        EXPECT_EQ(race->getHud()->getTouchToStartMenu() != nullptr, c.held);
        // A live race is paused without a touch menu, so the two checks differ for it: no menu,
        // yet isRacePaused is true.
        EXPECT_EQ(race->isRacePaused(), c.held || c.matchType == GameApplication::kMatchTypeLive);
    }
}

TEST_F(RaceSceneOverlayTest, TheAutopilotTouchesToStartLikeAPlayer)
{
    app->setMatchType(0);
    // Level 3 with match type 0 is a combination that waits for a touch, which gives the autopilot
    // something to press.
    rig.show(FlatRace::scene(folder.path("track.svg"), &race, 3));
    ASSERT_NE(race->getHud()->getTouchToStartMenu(), nullptr);
    MainRoadAutopilot::install(false);
    rig.stepSeconds(1);
    // Read while the autopilot is still installed; uninstalling comes before the checks so that it
    // does not stay active for later tests.
    const int presses = MainRoadAutopilot::installed()->getPresses();
    MainRoadAutopilot::uninstall();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(race->getHud()->getTouchToStartMenu(), nullptr);
    EXPECT_FALSE(race->isRacePaused());
}

// The ready message and the forced start wait on the overlay, so holding the
// race at the end of its entering transition cannot swallow them.
TEST_F(RaceSceneOverlayTest, OverlayTimersRunWhileTheRaceIsHeld)
{
    ASSERT_NE(hud, nullptr);
    // Stops the race node itself, so the two timers below can only fire if they run on the
    // overlay.
    race->pause();
    int ready = 0;
    int forced = 0;
    hud->runOnOverlay(0.5f, [&ready] { ++ready; }, -1);
    hud->scheduleForcedStart(1, [&forced] { ++forced; });
    // Passes both the 0.5 and the 1 second mark. A repeating half-second timer would have fired
    // twice by now, so a count of 1 also shows that it runs once.
    rig.stepSeconds(1.1f);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(forced, 1);
    EXPECT_TRUE(race->isRacePaused());
}

TEST_F(RaceSceneOverlayTest, GivingUpSendsTheGiveUpTimeAndLeavesForTheMainMenu)
{
    ASSERT_NE(hud, nullptr);
    engine::Scene* menu = engine::Scene::create();
    hud->setMainMenuMaker([menu] { return menu; });
    hud->giveUp(nullptr);
    // 999 is the finish time that stands for giving up; the standings line treats times from there
    // on as out of the race.
    EXPECT_FLOAT_EQ(me->getFinishTime(), 999);
    EXPECT_EQ(race->getGameState(), GameStateGaveUp);
    rig.stepSeconds(0.7f);
    EXPECT_EQ(rig.runningScene(), menu);
}

TEST_F(RaceSceneOverlayTest, TheCloseButtonAfterTheFinishStaysInTheRace)
{
    ASSERT_NE(hud, nullptr);
    // Kept so that the end of the test can show the very same scene is still running.
    engine::Scene* shown = rig.runningScene();
    int menus = 0;
    hud->setMainMenuMaker([&menus] {
        ++menus;
        return engine::Scene::create();
    });
    race->setGameState(GameStateFinished);
    // A real time is set first: if giving up were still carried out after the finish, 999 would
    // replace the 42.
    me->setFinishTime(42);
    hud->displayWinMenu();
    hud->giveUp(nullptr);
    rig.stepSeconds(0.7f);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(rig.runningScene(), shown);
    EXPECT_FLOAT_EQ(me->getFinishTime(), 42);
}

}  // namespace
}  // namespace hud2_test
