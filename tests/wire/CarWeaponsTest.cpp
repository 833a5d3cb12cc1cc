/*
 * Fires weapons from the car in a running race and checks what they do to it and to the race. Each
 * test starts on the plain track with the hero's weapons at hand. A knock-out runs through two
 * timed stages, first stopped and then moving but still immune, so those tests step the rig past
 * one stage at a time. Both stages begin with explodePlayer, and resumeCarNormal can end the
 * immunity directly.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "Classes/race/HeroPart.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/Mine.h"
#include "Classes/race/VornWeapons.h"
#include "Classes/race/WeaponRules.h"
#include "engine/ParticleSystem.h"
#include "tests/vehicle/VehicleRace.h"

namespace {

class CarWeapons : public VehicleRaceTest {
protected:
    // The base class goes first because the race needs the application it creates. If an assertion
    // fails here, the test body is not run, so tests can use weapons without a null check.
    void SetUp() override
    {
        VehicleRaceTest::SetUp();
        startRace("");
        ASSERT_NE(hero(), nullptr);
        weapons = hero()->getWeapons();
        ASSERT_NE(weapons, nullptr);
    }

    bool allPartsVisible()
    {
        for (engine::Node* part : hero()->getVehicleParts()) {
            if (!part->isVisible()) {
                return false;
            }
        }
        return true;
    }

    VornWeapons* weapons = nullptr;
};

TEST_F(CarWeapons, TheCarAnswersForItsOwnBodiesAndSprites)
{
    EXPECT_EQ(hero()->getVehicleNode(), hero());
    EXPECT_EQ(hero()->getRaceLayer(), race_);
    EXPECT_NE(hero()->getShieldBubble(), nullptr);
    EXPECT_NE(hero()->getSuperBubble(), nullptr);
    EXPECT_EQ(hero()->getExplosionFrames().size(), hero()->getExplosionFrameCount());
    EXPECT_GE(hero()->getVehicleParts().size(), 3u);
    // Outside a live race there is nobody to aim at and the car counts as last.
    EXPECT_EQ(hero()->getRacerAheadOfMe(), nullptr);
    EXPECT_TRUE(hero()->getRacersAheadOfMe().empty());
    EXPECT_EQ(race_->getLocalStandingsPlace(), GameNode::kLastPlace);
    EXPECT_FALSE(race_->isRacerAheadOfMe());
}

TEST_F(CarWeapons, KnockOutStopsTheCarThenFreesItThenEndsItsImmunityVisible)
{
    weapons->explodePlayer();
    EXPECT_TRUE(hero()->isEngineKilled());
    EXPECT_TRUE(hero()->isCarInvincible());
    // A knocked-out car can't fire its super, though the same call works for a healthy car.
    EXPECT_FALSE(race_->fireSuper());
    // A second hit while immune changes nothing.
    weapons->explodePlayer();
    // The extra 0.1 s steps clear of the exact end of the stage.
    rig.stepSeconds(WeaponRules::kStoppedSeconds + 0.1f);
    EXPECT_FALSE(hero()->isEngineKilled());
    EXPECT_TRUE(hero()->isCarInvincible());
    rig.stepSeconds(WeaponRules::kImmuneSeconds + 0.1f);
    EXPECT_FALSE(hero()->isCarInvincible());
    EXPECT_TRUE(allPartsVisible());
}

TEST_F(CarWeapons, ANukeBurnsTheDriverBlackUntilTheCarMovesAgain)
{
    ASSERT_NE(hero()->getNukeEmitter(), nullptr);
    // Gives the car a speed worth saving, so that getting it back can be told from standing still.
    hero()->getChassisBody()->SetLinearVelocity(b2Vec2(12, 0));
    weapons->explodePlayer(true);
    auto torsoShade = [this] {
        const engine::Color3B colour = hero()->getTorsoPart()->getColor();
        // The sum is 0 only for pure black and 3 * 255 only for pure white, so one number checks
        // the three channels.
        return colour.r + colour.g + colour.b;
    };
    EXPECT_EQ(torsoShade(), 0) << "black";
    EXPECT_TRUE(hero()->getNukeEmitter()->isActive());
    EXPECT_EQ(hero()->getChassisBody()->GetLinearVelocity().x, 0);
    rig.stepSeconds(WeaponRules::kStoppedSeconds + 0.1f);
    EXPECT_EQ(torsoShade(), 3 * 255) << "white";
    // Checked loosely against 1 and not 12, as the car has been driving on since it was freed.
    EXPECT_GT(hero()->getChassisBody()->GetLinearVelocity().x, 1) << "the saved speed is given back";
}

TEST_F(CarWeapons, ImmunityEndsWithEveryPartShownEvenIfABlinkLeftItHidden)
{
    weapons->explodePlayer();
    rig.stepSeconds(1);
    for (engine::Node* part : hero()->getVehicleParts()) {
        // Stops the blinking, so nothing but resumeCarNormal can show the parts again.
        part->stopAllActions();
        part->setVisible(false);
    }
    hero()->resumeCarNormal();
    EXPECT_TRUE(allPartsVisible());
}

TEST_F(CarWeapons, StockButtonsFireThroughTheRace)
{
    EXPECT_TRUE(race_->fireStingers());
    EXPECT_TRUE(race_->fireSuper());
    EXPECT_TRUE(hero()->getSuperBubble()->isVisible());
}

TEST_F(CarWeapons, HeldMineIsDroppedBehindTheCar)
{
    ASSERT_TRUE(objects<Mine>().empty());
    // Read before firing, since the mine is placed from the head's position at that moment.
    const b2Vec2 head = hero()->getBody()->GetPosition();
    const float chassisSpeed = hero()->getChassisBody()->GetLinearVelocity().x;
    weapons->fireHeldWeapon(4);
    const std::vector<Mine*> mines = objects<Mine>();
    // There was no mine before the shot, so this one must be the one just dropped.
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_TRUE(mines[0]->getIsPlayers());
    // 2 m behind and 1 m above the driver's head, at half the chassis's speed.
    EXPECT_FLOAT_EQ(mines[0]->getBody()->GetPosition().x, head.x - 2);
    EXPECT_FLOAT_EQ(mines[0]->getBody()->GetPosition().y, head.y + 1);
    EXPECT_FLOAT_EQ(mines[0]->getBody()->GetLinearVelocity().x, chassisSpeed * 0.5f);
    rig.step();
    EXPECT_LT(mines[0]->getBody()->GetPosition().x, hero()->getChassisBody()->GetPosition().x);
}

}  // namespace
