/*
 * Follows weapons after they are fired: missile and stinger flights, trails, mines, shields and
 * the knock-out sequence. The static helpers attach timed actions to nodes, and the tests step rig
 * to just before and just after a deadline to pin it down. Results arrive through callbacks that
 * change local counters or flags, or through the nodes' position, scale and parent. Sprites that a
 * helper removes are retained first, so they can still be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/race/KnockoutTimeline.h"
#include "Classes/race/MineDrop.h"
#include "Classes/race/ShieldBubble.h"
#include "Classes/race/WeaponProjectile.h"
#include "Classes/race/WeaponRules.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/TempFolder.h"

namespace hud_test {
namespace {

// Builds a bare scene instead of the overlay. The car is a child of raceLayer, as are launched
// weapons, so their positions share one coordinate space and can be compared directly.
class WeaponFlightTest : public HudFixture {
protected:
    void SetUp() override
    {
        // Loaded before any launch, because launch gives null for a frame name it can't find.
        engine::SpriteFrameCache::shared()->addSpriteFramesWithFile("vornsprites.plist");
        raceLayer = engine::Node::create();
        car = engine::Node::create();
        engine::Scene* screen = engine::Scene::create();
        screen->addChild(raceLayer);
        raceLayer->addChild(car);
        rig.show(screen);
    }

    engine::Sprite* missileAt(const engine::Point& at)
    {
        return WeaponProjectile::launch(raceLayer, WeaponProjectile::kMissileFrame, at);
    }

    engine::Node* raceLayer = nullptr;
    engine::Node* car = nullptr;
};

TEST_F(WeaponFlightTest, MissileWithNobodyAheadFliesAheadAndLeaves)
{
    engine::Sprite* missile = missileAt(engine::Point(100, 50));
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->getParent(), raceLayer);
    // The layer holds the sprite until the flight ends and removes it. This extra reference keeps
    // it valid for the checks afterwards and is paired with the release at the end.
    missile->retain();
    WeaponProjectile::flyAheadAndRemove(missile, engine::Point(100 + WeaponRules::kLocalFlyAhead, 50),
                                        WeaponRules::kFlyAheadSeconds);
    rig.stepSeconds(1.5f);
    // Halfway through about 3 seconds the missile has covered half of 5000 points. It moves
    // roughly 28 points a frame, so the tolerance of 50 allows for one frame of lag but not two.
    EXPECT_NEAR(missile->getPositionX(), 100 + 2500, 50);
    rig.stepSeconds(1.6f);
    EXPECT_EQ(missile->getParent(), nullptr);
    EXPECT_FALSE(missile->isVisible());
    EXPECT_FLOAT_EQ(missile->getPositionX(), 5100);
    missile->release();
}

TEST_F(WeaponFlightTest, MissileAtTheLocalCarWaitsForTheLockWarningThenHomesIn)
{
    // A shooter 800 points behind: 1 s of flight after 1 s of warning.
    car->setPosition(engine::Point(900, 80));
    engine::Sprite* missile = missileAt(engine::Point(100, 80));
    const float flight = WeaponRules::flightTimeToLocalCar(car->getPositionX() - 100);
    int arrivals = 0;
    // The callback counts instead of setting a flag, so a second arrival would be noticed.
    WeaponProjectile::homeIn(missile, 1, flight, car, [&arrivals] { ++arrivals; });
    rig.stepSeconds(0.9f);
    EXPECT_FLOAT_EQ(missile->getPositionX(), 100);
    // Moved during the warning, so reaching (1000, 120) proves that the target isn't fixed when
    // homeIn is called.
    car->setPosition(engine::Point(1000, 120));
    rig.stepSeconds(1);
    // 1.9 seconds have passed, one tenth short of warning plus flight; the next step reaches 2.1.
    EXPECT_EQ(arrivals, 0);
    rig.stepSeconds(0.2f);
    EXPECT_EQ(arrivals, 1);
    // The missile is read here without a retain, which relies on homeIn leaving it on the layer
    // after arrival.
    EXPECT_NEAR(missile->getPositionX(), 1000, 0.01);
    EXPECT_NEAR(missile->getPositionY(), 120, 0.01);
}

// A plain hit detaches and hides the missile within the call. A deflected one first spins two
// turns while moving 2000 points right and up in one second, and leaves the layer later.
TEST_F(WeaponFlightTest, ImpactRemovesAtOnceOrSpinsAwayWhenDeflected)
{
    engine::Sprite* hit = missileAt(engine::Point(10, 10));
    hit->retain();
    WeaponProjectile::impact(hit, false);
    EXPECT_EQ(hit->getParent(), nullptr);
    EXPECT_FALSE(hit->isVisible());
    hit->release();

    engine::Sprite* bounced = missileAt(engine::Point(10, 10));
    bounced->retain();
    WeaponProjectile::impact(bounced, true);
    rig.stepSeconds(1.05f);
    EXPECT_NEAR(bounced->getRotation(), 720, 0.01);
    EXPECT_NEAR(bounced->getPositionX(), 2010, 0.01);
    EXPECT_NEAR(bounced->getPositionY(), 2010, 0.01);
    // Still attached once the spin is over; removal comes within the following second, so impact
    // must not be taken as immediate when deflected.
    EXPECT_EQ(bounced->getParent(), raceLayer);
    rig.stepSeconds(1);
    EXPECT_EQ(bounced->getParent(), nullptr);
    bounced->release();
}

TEST_F(WeaponFlightTest, StingersRiseByTheirNumberBeforeHoming)
{
    // The number sets the height alone: stingers 1, 2 and 3 end at 100, 200 and 300, all at x =
    // 136, which spreads a volley before it homes.
    for (int n = 1; n <= 3; ++n) {
        engine::Sprite* stinger =
            WeaponProjectile::launch(raceLayer, WeaponProjectile::kStingerFrame, engine::Point(0, 0));
        // Lives for one pass of the loop, so the callback that refers to it must run within the
        // 1.05 seconds stepped below.
        bool started = false;
        WeaponProjectile::riseStinger(stinger, 2, n, [&started] { started = true; });
        rig.stepSeconds(1.05f);
        EXPECT_TRUE(started);
        EXPECT_NEAR(stinger->getPositionX(), 136, 0.01);
        EXPECT_NEAR(stinger->getPositionY(), n * 100, 0.01);
    }
}

TEST_F(WeaponFlightTest, TrailIsAnEndlessGroupedChildScaledForTheTablet)
{
    // Set before the trail is made, since the source position checked below depends on the layout.
    useLayout(engine::Point(2, 2), 2);
    engine::Sprite* missile = missileAt(engine::Point(0, 0));
    engine::ParticleSystem* plain = WeaponProjectile::attachTrail(missile, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getParent(), missile);
    EXPECT_FLOAT_EQ(plain->getSourcePosition().x, 10);
    EXPECT_FLOAT_EQ(plain->getSourcePosition().y, 60);
    EXPECT_EQ(plain->getPositionType(), engine::ParticleSystem::PositionType::Grouped);
    EXPECT_FLOAT_EQ(plain->getDuration(), engine::ParticleSystem::kDurationInfinity);
    EXPECT_TRUE(plain->isActive());
    EXPECT_NE(WeaponProjectile::attachTrail(missile, true), nullptr);
}

TEST_F(WeaponFlightTest, MissingTrailPresetOrFrameGivesACheckedNull)
{
    testing_support::TempFolder empty;
    // With an empty resource folder the trail preset can't be found, while the missile still
    // launches from frames cached in SetUp. The failed trail must leave no half-made child behind.
    engine::FileUtils::shared()->setResourceRoot(empty.path());
    engine::Sprite* missile = missileAt(engine::Point(0, 0));
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(WeaponProjectile::attachTrail(missile, false), nullptr);
    EXPECT_EQ(missile->getChildren().size(), 0u);
    EXPECT_EQ(WeaponProjectile::launch(raceLayer, "no-such-frame.png", engine::Point(0, 0)), nullptr);
    EXPECT_EQ(WeaponProjectile::launch(nullptr, WeaponProjectile::kMissileFrame, engine::Point(0, 0)), nullptr);
}

// The fuse hangs on the race layer, not on a mine, so whoever creates it has to move and remove it
// separately. A null layer gives null.
TEST_F(WeaponFlightTest, MineFuseBurnsEndlesslyOnTheRaceLayer)
{
    useLayout(engine::Point(2, 2), 2);
    engine::ParticleSystem* fuse = MineDrop::createFuse(raceLayer);
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fuse->getParent(), raceLayer);
    EXPECT_EQ(fuse->getZOrder(), 100);
    EXPECT_FLOAT_EQ(fuse->getSourcePosition().x, 80);
    EXPECT_EQ(fuse->getPositionType(), engine::ParticleSystem::PositionType::Grouped);
    EXPECT_FLOAT_EQ(fuse->getDuration(), engine::ParticleSystem::kDurationInfinity);
    EXPECT_EQ(MineDrop::createFuse(nullptr), nullptr);
}

TEST_F(WeaponFlightTest, BubblePopsInAndOut)
{
    engine::Node* bubble = engine::Node::create();
    car->addChild(bubble);
    // Hidden first, so the check after popIn proves that popIn shows the bubble itself. Scale 0 is
    // also set within the call, before any frame.
    bubble->setVisible(false);
    ShieldBubble::popIn(bubble);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_FLOAT_EQ(bubble->getScale(), 0);
    // Growing overshoots the final scale of 3; shrinking likewise swells to about 4.5 before going
    // to 0.
    rig.stepSeconds(0.08f);
    EXPECT_GT(bubble->getScale(), 3.5f);
    rig.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bubble->getScale(), 3);
    ShieldBubble::popOut(bubble);
    rig.stepSeconds(0.11f);
    EXPECT_NEAR(bubble->getScale(), 4.5f, 0.3f);
    rig.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bubble->getScale(), 0);
}

// Timers are told apart by node and tag: the same tag replaces the running timer, another tag runs
// beside it. The super shield adds 10 and the bubble 1, so the total shows which ones have fired.
TEST_F(WeaponFlightTest, RaisingAShieldAgainRestartsItsTimer)
{
    int expired = 0;
    ShieldBubble::startTimer(car, WeaponRules::kBubbleTimerTag, WeaponRules::kBubbleSeconds, [&expired] { ++expired; });
    rig.stepSeconds(5);
    ShieldBubble::startTimer(car, WeaponRules::kBubbleTimerTag, WeaponRules::kBubbleSeconds, [&expired] { ++expired; });
    ShieldBubble::startTimer(car, WeaponRules::kSuperTimerTag, WeaponRules::kSuperSeconds, [&expired] { expired += 10; });
    rig.stepSeconds(3.1f);
    // 8.1 seconds after the first start. Had the old bubble timer survived, it would have fired at
    // about 7 and the total would be 11.
    EXPECT_EQ(expired, 10);
    // 6.6 seconds after the restart, then 7.1 after the next step: the bubble's time counts from
    // the second start.
    rig.stepSeconds(3.5f);
    EXPECT_EQ(expired, 10);
    rig.stepSeconds(0.5f);
    EXPECT_EQ(expired, 11);
}

TEST_F(WeaponFlightTest, KnockOutStopsForTwoSecondsAndImmunityLastsTwoMore)
{
    engine::Node* wheel = engine::Node::create();
    car->addChild(wheel);
    bool moving = false;
    bool immune = true;
    // The nodes in braces are the ones that blink. The first callback lets the car move again, the
    // later one ends its immunity.
    KnockoutTimeline::run(car, {car, wheel}, [&moving] { moving = true; }, [&immune] { immune = false; });
    int hiddenFrames = 0;
    // 115 frames are 1.92 seconds, just inside the two-second stop. The wheel is counted to show
    // that listed parts other than the car blink as well.
    for (int frame = 0; frame < 115; ++frame) {
        rig.step();
        hiddenFrames += wheel->isVisible() ? 0 : 1;
    }
    EXPECT_FALSE(moving);
    EXPECT_GT(hiddenFrames, 30);
    rig.stepSeconds(0.2f);
    EXPECT_TRUE(moving);
    EXPECT_TRUE(immune);
    rig.stepSeconds(1.7f);
    EXPECT_TRUE(immune);
    rig.stepSeconds(0.3f);
    EXPECT_FALSE(immune);
    // Blinking must end with the parts shown, whichever phase it was in when time ran out.
    EXPECT_TRUE(car->isVisible());
    EXPECT_TRUE(wheel->isVisible());
}

}  // namespace
}  // namespace hud_test
