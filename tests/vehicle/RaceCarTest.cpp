/*
 * Runs real levels from the content folder with the autopilot at the wheel and checks the car from
 * its construction to the finish line. Each test starts a level, which may need a tap to begin,
 * then steps frames of 1/60 s and reads the state of the race, the car or the recorded sounds. The
 * parameterised test at the end takes every level and holds the autopilot to its time par.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroPart.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/race/LevelTable.h"
#include "Classes/race/SuspensionSpring.h"
#include "Classes/race/VornAutopilotDriver.h"
#include "Classes/race/VornWeapons.h"
#include "Classes/race/Wheel.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "tests/support/EngineTestRig.h"

namespace {

class RaceCar : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<GameApplication>();
        app->setTabletScale(1);
        app->setTabletRatio(engine::Point(1, 1));
        app->setRetinaScale(1);
        // The slash is added here because the asset folder is joined to file names as a plain
        // prefix.
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
    }

    // Answers null when the level has no scene. heroOf passes that null on, so a test needs only
    // one check, on the hero, before it uses the race.
    GameNode* startLevel(unsigned level)
    {
        engine::Scene* scene = LevelSceneFactory::sceneForLevel(static_cast<int>(level));
        if (!scene) {
            return nullptr;
        }
        scene->addChild(VornAutopilotDriver::driver());
        rig.show(scene);
        GameNode* race = app->getGame();
        // A race that is not live waits for the player's first touch.
        if (race && race->getHud() && race->getHud()->getTouchToStartMenu()) {
            rig.tap(engine::Point(240, 160));
        }
        return race;
    }

    HeroVorn* heroOf(GameNode* race) { return race ? dynamic_cast<HeroVorn*>(race->getHero()) : nullptr; }

    // Frames of 1/60 s until the race ends or the seconds run out; answers the race clock.
    float raceUntilFinished(GameNode* race, float seconds)
    {
        // The limit is turned into whole frames: 30 seconds allow 1800 steps. A race that is not
        // in the racing state when this is called takes no step at all, so the caller has to check
        // the final state as well as the time.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && race->getGameState() == GameStateRacing;
             ++frame) {
            rig.step();
        }
        return heroOf(race) ? heroOf(race)->getGameTime() : 0;
    }

    std::unique_ptr<GameApplication> app;
    testing_support::EngineTestRig rig;
};

TEST_F(RaceCar, TrackStartBecomesAFreeHeadWithTheCarBelowIt)
{
    GameNode* race = startLevel(1);
    HeroVorn* hero = heroOf(race);
    ASSERT_NE(hero, nullptr);
    b2Body* head = hero->getBody();
    EXPECT_EQ(head->GetType(), b2_dynamicBody);
    EXPECT_FALSE(head->IsFixedRotation());
    const VornCarBodies& car = hero->getCarBodies();
    EXPECT_EQ(car.head, head);
    // Box2D places the chassis slightly ahead of the head; the tolerance leaves room for the
    // frames already run since the start.
    EXPECT_NEAR(car.chassis->GetPosition().x - head->GetPosition().x, 0.23f, 0.05f);
    ASSERT_NE(hero->getWheel1(), nullptr);
    ASSERT_NE(hero->getBoardPart(), nullptr);
    EXPECT_EQ(hero->getWheel1()->getParent(), hero);
    EXPECT_EQ(hero->getTorsoPart()->getParent(), hero);
    EXPECT_EQ(race->getWorld()->GetGravity().y, -16.5f);
    EXPECT_EQ(hero->getExplosionFrameCount(), 26u);
}

TEST_F(RaceCar, HeldStillWithStiffSpringsUntilTheStart)
{
    GameNode* race = startLevel(1);
    HeroVorn* hero = heroOf(race);
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR(SuspensionSpring::frequency(hero->getSpring1()), 25, 1e-3f);
    EXPECT_NEAR(SuspensionSpring::frequency(hero->getSpring2()), 25, 1e-3f);
    EXPECT_FALSE(hero->getThrustEnabled());
    // Hidden by hand first, so that finding it visible afterwards proves that doStart shows it.
    race->getHud()->getPauseButtonMenu()->setVisible(false);
    hero->doStart();
    EXPECT_NEAR(SuspensionSpring::frequency(hero->getSpring1()), 3.45f, 1e-3f);
    EXPECT_NEAR(SuspensionSpring::frequency(hero->getSpring2()), 3.25f, 1e-3f);
    EXPECT_TRUE(race->getHud()->getPauseButtonMenu()->isVisible());
}

TEST_F(RaceCar, KnockOutStopsTheRevLoop)
{
    GameNode* race = startLevel(1);
    HeroVorn* hero = heroOf(race);
    ASSERT_NE(hero, nullptr);
    using Kind = engine::RecordingAudioBackend::Kind;
    // Looks the sound up by id and not by name, because the loop can be started several times in
    // one race and each start has to be matched with its own stop.
    const auto stopped = [&](unsigned id) {
        for (const auto& event : rig.sounds()->eventsOf(Kind::StopEffect)) {
            if (event.id == id) return true;
        }
        return false;
    };
    // The rev loop now playing, once the car drives on the ground.
    const auto revving = [&]() -> unsigned {
        // The last looping start wins, and 0 means that nothing is revving. If loops 4 and 9 were
        // started and 9 has stopped, the answer is 0.
        unsigned rev = 0;
        for (const auto& event : rig.sounds()->eventsOf(Kind::PlayEffect)) {
            if (event.name == "rev.wav" && event.loop) rev = event.id;
        }
        return rev != 0 && !stopped(rev) ? rev : 0;
    };
    // Gives the car up to 360 frames, six seconds, to land and start revving. Without a live loop
    // the check after the knock-out would prove nothing.
    for (int frame = 0; frame < 6 * 60 && revving() == 0; ++frame) {
        rig.step();
    }
    const unsigned rev = revving();
    ASSERT_NE(rev, 0u) << "the car revs on the ground";
    hero->getWeapons()->explodePlayer();
    EXPECT_TRUE(stopped(rev));
}

TEST_F(RaceCar, GoalLineEndsTheRaceOnce)
{
    GameNode* race = startLevel(1);
    HeroVorn* hero = heroOf(race);
    ASSERT_NE(hero, nullptr);
    const LevelTable::Level* level = LevelTable::shared().level(1);
    const float finish = raceUntilFinished(race, static_cast<float>(level->timePar));
    EXPECT_EQ(race->getGameState(), GameStateFinished);
    EXPECT_TRUE(hero->getEngineKilled());
    // After the finish the car brakes to a stop; the race clock that times the
    // racers still out runs on, the car's own time stays.
    rig.stepSeconds(8);
    // Eight seconds on, a finish at 20 s must still read 20 on the car and about 28 on the race
    // clock. The tolerance of 0.1 s covers six frames of rounding.
    EXPECT_LT(std::abs(hero->getChassisBody()->GetLinearVelocity().x), 1.0f);
    EXPECT_FLOAT_EQ(hero->getGameTime(), finish);
    EXPECT_NEAR(hero->getRaceClock(), finish + 8, 0.1f);
}

// Adds a parameter to the existing fixture, so the level tests share its setup and helpers.
class RaceCarLevels : public RaceCar, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RaceCarLevels, AutopilotFinishesWithinTheTimePar)
{
    const LevelTable::Level* level = LevelTable::shared().level(GetParam());
    ASSERT_NE(level, nullptr);
    GameNode* race = startLevel(level->number);
    ASSERT_NE(heroOf(race), nullptr) << level->svgFileName;
    // The extra second separates two failures: with a par of 30 s, a finish at 30.5 s passes the
    // state check and fails the time check, while a car that is stuck fails the state check.
    const float seconds = raceUntilFinished(race, static_cast<float>(level->timePar) + 1);
    EXPECT_EQ(race->getGameState(), GameStateFinished) << level->svgFileName << " after " << seconds << " s";
    EXPECT_LE(seconds, static_cast<float>(level->timePar)) << level->svgFileName;
    RecordProperty("race_seconds", std::to_string(seconds));
}

// The end of the range is exclusive, so the + 1 brings in the last level.
INSTANTIATE_TEST_SUITE_P(Levels, RaceCarLevels, ::testing::Range(1u, LevelTable::kLevelCount + 1));

}  // namespace
