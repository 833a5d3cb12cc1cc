/*
 * Loads real levels into races through the level scene factory, a level class or the loading
 * screen, runs them in the test rig and compares what the race reports with expected values. The
 * tests reach the race through raceOf, which gives null unless the scene holds exactly one, so
 * each result is checked before use. One group takes its expectations from a table of levels,
 * while others cover loops, the background, the camera and repeatable physics.
 */
#include "tests/race/RaceFixture.h"

#include "Classes/app/GameApplication.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/RaceSceneFactory.h"
#include "Classes/race/CameraFollow.h"
#include "Classes/race/Hero.h"
#include "Classes/race/Level.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/RaceParallaxNode.h"
#include "engine/Scene.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <cstring>

namespace {

// Gives null both for no race and for more than one, so a null check in a test also catches a race
// that was added twice.
GameNode* raceOf(engine::Scene* scene)
{
    auto races = testing_support::EngineTestRig::findAll<GameNode>(scene);
    return races.size() == 1 ? races[0] : nullptr;
}

}  // namespace

using LevelClassesTest = RaceTest;

struct LevelCase {
    int level;
    unsigned world;
    const char* file;
    int scorePar;
    int timePar;
    float contentWidth;
    // Counts the scenery alone; the test adds one entry for the flash and one for each terrain
    // body.
    size_t sceneryMaps;
};

class LevelRaceTest : public RaceTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRaceTest, LoadsItsTrackIntoARaceAndSteps)
{
    const LevelCase& level = GetParam();
    engine::Scene* scene = LevelSceneFactory::sceneForLevel(level.level);
    ASSERT_NE(scene, nullptr);
    rig.show(scene);
    GameNode* race = raceOf(scene);
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(race->didTrackLoad());
    EXPECT_EQ(race->getLevel(), static_cast<unsigned>(level.level));
    EXPECT_EQ(race->getLevelWorld(), level.world);
    EXPECT_EQ(race->SVGFileName(), level.file);
    EXPECT_EQ(race->getScorePar(), level.scorePar);
    EXPECT_EQ(race->getTimePar(), level.timePar);
    EXPECT_FLOAT_EQ(race->contentRect().size.width, level.contentWidth);
    // Nothing in the test sets this, so the value shows that starting a level also records it in
    // the application.
    EXPECT_EQ(app->getLastLevelPlayed(), level.level);
    // Scenery maps plus the nuke flash.
    EXPECT_EQ(race->getParallax()->getEntries().size(), level.sceneryMaps + 1 + race->getTerrainBodies().size());
    // A race without a goal keeps the distance 100000 / 40 = 2500, so a smaller value proves that
    // the track's goal was found.
    EXPECT_LT(race->getGoalDistance(), 100000.0f / 40);
    // No touch is sent during these frames, so the race must neither finish nor fail by itself.
    rig.step(120);
    EXPECT_EQ(race->getGameState(), GameStateRacing);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRaceTest,
                         ::testing::Values(LevelCase{1, 1, "vorn1.svg", 6000, 60, 35270, 3},
                                           LevelCase{12, 1, "vorn12.svg", 20000, 80, 49848, 4},
                                           LevelCase{15, 1, "loops.svg", 20000, 80, 49848, 4},
                                           LevelCase{16, 2, "notches-easy.svg", 35000, 90, 35270, 4},
                                           LevelCase{47, 4, "pairs-hard.svg", 100000, 120, 49848, 4},
                                           LevelCase{75, 5, "howtocrazy.svg", 65000, 120, 35270, 4}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(LevelClassesTest, LevelOutsideTheTableHasNoScene)
{
    // Covers both sides of the range: 0 and -1 lie below the first level, and 76 is the first
    // number past the last one.
    for (int level : {0, -1, 76, 1000}) {
        EXPECT_EQ(LevelSceneFactory::sceneForLevel(level), nullptr) << level;
    }
    EXPECT_TRUE(rig.logged("LevelSceneFactory: there is no level 76"));
}

TEST_F(LevelClassesTest, LevelClassesAnswerTheirLoops)
{
    engine::Scene* scene = Level10::scene();
    GameNode* race = raceOf(scene);
    ASSERT_NE(race, nullptr);
    // The three points differ in one coordinate at a time: 100 less in y leaves the loop area, and
    // so does 1500 more in x. The scene is never shown, so the answer may not depend on a running
    // race.
    EXPECT_TRUE(race->inLoopArea(engine::Point(11500, 300)));
    EXPECT_FALSE(race->inLoopArea(engine::Point(11500, 200)));
    EXPECT_FALSE(race->inLoopArea(engine::Point(13000, 300)));
}

TEST_F(LevelClassesTest, BackgroundFollowsThePlayCount)
{
    // Has to come before the scene is made, because the background number is read right after
    // that, without a single frame in between.
    app->setPlays(4);
    engine::Scene* scene = Level1::scene();
    GameNode* race = raceOf(scene);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->getBackgroundNumber(), 2);
    EXPECT_TRUE(rig.logged("BACKGROUND START 2"));
}

TEST_F(LevelClassesTest, EveryLevelLoadsIntoARaceAndSteps)
{
    // Levels count from 1, so the table's size is itself a valid level and the loop includes it.
    for (int level = 1; level <= static_cast<int>(LevelTable::kLevelCount); ++level) {
        engine::Scene* scene = LevelSceneFactory::sceneForLevel(level);
        ASSERT_NE(scene, nullptr) << level;
        rig.show(scene);
        rig.step(5);
        GameNode* race = raceOf(rig.runningScene());
        ASSERT_NE(race, nullptr) << level;
        EXPECT_TRUE(race->didTrackLoad()) << level;
        EXPECT_EQ(race->getLevel(), static_cast<unsigned>(level));
        EXPECT_EQ(race->getGameState(), GameStateRacing) << level;
        EXPECT_FALSE(race->getTerrainBodies().empty()) << level;
    }
}

TEST_F(LevelClassesTest, LoadingScreenFadesIntoTheRace)
{
    // The loading scene is given only the number 3; this maker turns the number into a race scene,
    // so it must be set first.
    RaceSceneFactory::setMaker(LevelSceneFactory::sceneForLevel);
    rig.show(LoadingScene::scene(3));
    rig.stepSeconds(3);
    GameNode* race = raceOf(rig.runningScene());
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->getLevel(), 3u);
    EXPECT_EQ(race->getGameState(), GameStateRacing);
}

TEST_F(LevelClassesTest, CameraFollowsTheCarOfARace)
{
    rig.show(Level2::scene());
    GameNode* race = raceOf(rig.runningScene());
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->getHero(), nullptr);
    // The race waits paused until the first touch; without the tap the car would not drive and the
    // camera checks would say little.
    rig.tap(engine::Point(240, 160));
    EXPECT_FALSE(race->isRacePaused()) << "released by the touch to start";
    ASSERT_NE(race->getCamera(), nullptr);
    EXPECT_EQ(race->getCamera()->getFollowedNode(), race->getHero());
    rig.step(90);
    EXPECT_GE(race->getScale(), CameraFollow::kZoomedOutScale);
    EXPECT_LE(race->getScale(), CameraFollow::kZoomedInScale);
    EXPECT_GE(race->getPositionY(), -700);
    // The car stays in the left half of the window.
    const float carOnScreen = race->getPositionX() + race->getHero()->getPositionX() * race->getScale();
    // The race node is scaled and then moved, so a child's window position is the node's position
    // plus the child's position times the scale. With the race at -900, scale 0.5 and the car at
    // 2000, that is 100, which lies between 0 and 240.
    EXPECT_GT(carOnScreen, 0);
    EXPECT_LT(carOnScreen, 240);
}

namespace {

// Every body's position and angle after the given frames of a fresh race.
std::vector<float> raceTransforms(testing_support::EngineTestRig& rig, unsigned frames)
{
    // Restarts the shared random sequence for each run; otherwise the second race would continue
    // where the first left off and draw other numbers.
    srand48(7);
    rig.show(Level5::scene());
    rig.step(frames);
    std::vector<float> transforms;
    GameNode* race = raceOf(rig.runningScene());
    if (!race) {
        return transforms;
    }
    // Adds three floats per body in the order of the world's list, so a different creation order
    // shows up as a difference too.
    for (b2Body* body = race->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        transforms.push_back(body->GetPosition().x);
        transforms.push_back(body->GetPosition().y);
        transforms.push_back(body->GetAngle());
    }
    return transforms;
}

}  // namespace

TEST_F(LevelClassesTest, SameRaceTwiceGivesTheSameWorldBitForBit)
{
    const std::vector<float> first = raceTransforms(rig, 180);
    const std::vector<float> second = raceTransforms(rig, 180);
    ASSERT_FALSE(first.empty());
    // The sizes must agree before memcmp, which reads as many bytes from the second list as the
    // first one holds.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes and not values, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}
