/*
 * Checks the pure decisions behind the weapons with tables of inputs and results: flight times,
 * whether a shield deflects, what a hit does, the stinger number and how a mine's body starts. No
 * scene or clock is needed. Shield cases go through racerWith, which turns four flags into a
 * LivePlayer that the rule functions then read. The mine tests use a real Box2D world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Classes/live/LivePlayer.h"
#include "Classes/race/MineDrop.h"
#include "Classes/race/WeaponRules.h"

namespace {

// The limits 250, 500 and 2500 are multiplied by the scale. At scale 2 a distance of 499 lies
// under 500 and takes 0.5 seconds, while at scale 1 it takes 1.
TEST(WeaponRulesTest, FlightTimeToAGhostScalesWithTheTablet)
{
    struct Case {
        float dx;
        float scale;
        float seconds;
    };
    // Values sit on both sides of each limit, and a limit itself belongs to the slower band. A
    // negative distance, a target behind, falls into the shortest band.
    const Case cases[] = {{-100, 1, 0.5f}, {249, 1, 0.5f},  {250, 1, 1},     {499, 1, 1},  {500, 1, 2},
                          {2499, 1, 2},    {2500, 1, 3},    {499, 2, 0.5f},  {999, 2, 1},  {4999, 2, 2},
                          {5000, 2, 3}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WeaponRules::flightTimeToGhost(c.dx, c.scale), c.seconds) << c.dx << " x" << c.scale;
    }
}

TEST(WeaponRulesTest, FlightTimeToTheLocalCarIsNotScaled)
{
    // Limits here are 500, 1000 and 5000, unlike those for ghosts: 800 points take 1 second to the
    // local car but 2 to a ghost at scale 1.
    const std::pair<float, float> cases[] = {{0, 0.5f}, {499, 0.5f}, {500, 1}, {800, 1},
                                             {999, 1},  {1000, 2},   {4999, 2}, {5000, 3}};
    for (const auto& [dx, seconds] : cases) {
        EXPECT_FLOAT_EQ(WeaponRules::flightTimeToLocalCar(dx), seconds) << dx;
    }
}

// The tables below fill this by position, so reordering the fields would silently change their
// meaning.
struct ShieldState {
    bool bubble;
    bool super;
    bool immune;
    bool stopped;
};

// The unique_ptr takes ownership of the racer, so it is deleted at the end of each loop pass.
std::unique_ptr<LivePlayer> racerWith(const ShieldState& state)
{
    std::unique_ptr<LivePlayer> racer(LivePlayer::livePlayer(2, "Ghost", 100));
    racer->setActiveShield(state.bubble);
    racer->setSuperShield(state.super);
    racer->setIsInvincible(state.immune);
    racer->setVornEngineKilled(state.stopped);
    return racer;
}

// A bubble deflects a missile but lets a stinger through, and having both shields acts like the
// super shield. A null racer deflects nothing.
TEST(WeaponRulesTest, BubbleStopsMissilesButNotStingersAndTheSuperShieldStopsBoth)
{
    struct Case {
        ShieldState shields;
        bool stinger;
        bool deflected;
    };
    const Case cases[] = {
        {{false, false, false, false}, false, false}, {{true, false, false, false}, false, true},
        {{true, false, false, false}, true, false},   {{false, true, false, false}, false, true},
        {{false, true, false, false}, true, true},    {{true, true, false, false}, true, true},
    };
    for (const Case& c : cases) {
        auto racer = racerWith(c.shields);
        EXPECT_EQ(WeaponRules::deflects(racer.get(), c.stinger), c.deflected)
            << c.shields.bubble << c.shields.super << c.stinger;
    }
    EXPECT_FALSE(WeaponRules::deflects(nullptr, false));
}

// Deflection is decided before the knock-out state: in the last row a bubble on a stopped car
// gives Deflected, not Ignored. The racer's own immunity deflects, whereas the car's invincibility
// makes the hit ignored. A null racer counts as unshielded and can be knocked out.
TEST(WeaponRulesTest, LocalCarHitsByShieldsAndKnockOutState)
{
    using Hit = WeaponRules::Hit;
    struct Case {
        ShieldState racer;
        bool engineKilled;
        bool carInvincible;
        bool stinger;
        Hit hit;
    };
    const Case cases[] = {
        {{false, false, false, false}, false, false, false, Hit::KnockedOut},
        {{true, false, false, false}, false, false, false, Hit::Deflected},
        {{true, false, false, false}, false, false, true, Hit::KnockedOut},
        {{false, true, false, false}, false, false, true, Hit::Deflected},
        {{false, false, true, false}, false, false, false, Hit::Deflected},
        {{false, false, false, false}, true, false, false, Hit::Ignored},
        {{false, false, false, false}, false, true, true, Hit::Ignored},
        {{true, false, false, false}, true, false, false, Hit::Deflected},
    };
    for (const Case& c : cases) {
        auto racer = racerWith(c.racer);
        EXPECT_EQ(WeaponRules::localHit(racer.get(), c.engineKilled, c.carInvincible, c.stinger), c.hit)
            << c.racer.bubble << c.racer.super << c.racer.immune << c.engineKilled << c.carInvincible << c.stinger;
    }
    EXPECT_EQ(WeaponRules::localHit(nullptr, false, false, false), Hit::KnockedOut);
}

// One obstacle is enough to prevent a knock-out: a shield that works against the weapon, immunity,
// being stopped already, or having no board sprite. A bubble is no obstacle to a stinger.
TEST(WeaponRulesTest, GhostsAreKnockedOutOnlyWhenUnshieldedRunningAndBuilt)
{
    struct Case {
        ShieldState racer;
        bool stinger;
        bool built;
        bool knockedOut;
    };
    const Case cases[] = {
        {{false, false, false, false}, false, true, true},  {{false, false, false, false}, false, false, false},
        {{true, false, false, false}, false, true, false},  {{true, false, false, false}, true, true, true},
        {{false, true, false, false}, true, true, false},   {{false, false, true, false}, false, true, false},
        {{false, false, false, true}, false, true, false},
    };
    // Lends its address as a non-null board pointer. It is never a real HeroPart, so the rule may
    // test the pointer but must not follow it.
    int board = 0;
    for (const Case& c : cases) {
        auto racer = racerWith(c.racer);
        racer->setBoardSprite(c.built ? reinterpret_cast<HeroPart*>(&board) : nullptr);
        EXPECT_EQ(WeaponRules::knocksOutGhost(racer.get(), c.stinger), c.knockedOut)
            << c.racer.bubble << c.racer.super << c.racer.immune << c.racer.stopped << c.stinger << c.built;
        // The marker is no real part: the record must not release it.
        racer->setBoardSprite(nullptr);
    }
    EXPECT_FALSE(WeaponRules::knocksOutGhost(nullptr, false));
}

// The caller keeps the counter and passes it back in. Zero is only a starting value; after 3 the
// count returns to 1, matching the three heights stingers rise to.
TEST(WeaponRulesTest, StingerCounterCycles)
{
    int n = 0;
    const int expected[] = {1, 2, 3, 1, 2, 3, 1};
    for (int value : expected) {
        n = WeaponRules::nextStinger(n);
        EXPECT_EQ(n, value);
    }
}

// From a car at (10, 5) the mine starts 2 behind and 1 above, at (8, 6). It takes half the forward
// speed, 10 to 5, and drops the vertical 3.
TEST(MineDropTest, StartsBehindAboveTiltedAtHalfTheCarsSpeed)
{
    b2World world(b2Vec2(0, -10));
    b2Body* mine = MineDrop::createBody(&world, b2Vec2(10, 5), b2Vec2(10, 3));
    ASSERT_NE(mine, nullptr);
    EXPECT_FLOAT_EQ(mine->GetPosition().x, 8);
    EXPECT_FLOAT_EQ(mine->GetPosition().y, 6);
    EXPECT_FLOAT_EQ(mine->GetAngle(), 0.2f);
    EXPECT_FLOAT_EQ(mine->GetLinearVelocity().x, 5);
    EXPECT_FLOAT_EQ(mine->GetLinearVelocity().y, 0);
    EXPECT_EQ(mine->GetType(), b2_dynamicBody);
    // Box2D puts resting bodies to sleep; this one has to stay simulated.
    EXPECT_FALSE(mine->IsSleepingAllowed());
    ASSERT_NE(mine->GetFixtureList(), nullptr);
    EXPECT_FLOAT_EQ(mine->GetFixtureList()->GetDensity(), 0.1f);
}

// Box2D asserts that a new body's position and velocity are finite. Each call has a single bad
// argument, so each check is proven alone, and the body count shows that refusal comes before
// anything is added to the world.
TEST(MineDropTest, RefusesInputThatWouldAbortThePhysics)
{
    b2World world(b2Vec2(0, -10));
    EXPECT_EQ(MineDrop::createBody(nullptr, b2Vec2(0, 0), b2Vec2(0, 0)), nullptr);
    EXPECT_EQ(MineDrop::createBody(&world, b2Vec2(NAN, 0), b2Vec2(0, 0)), nullptr);
    EXPECT_EQ(MineDrop::createBody(&world, b2Vec2(0, 0), b2Vec2(INFINITY, 0)), nullptr);
    EXPECT_EQ(world.GetBodyCount(), 0);
}

}  // namespace
