/*
 * Places mines by hand in a started race and checks who can set them off, what the kill feed says
 * and when the physics body goes. The touch handlers are called directly, so no test has to steer
 * a car into a mine. A hit marks the mine as spent at once, but its body leaves the world in a
 * later frame, which is why the tests step the race before looking for it.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "Classes/hud/VornHUD.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/Mine.h"
#include "engine/LabelBMFont.h"
#include "tests/vehicle/VehicleRace.h"

namespace {

class MineOwnership : public VehicleRaceTest {
protected:
    void SetUp() override
    {
        VehicleRaceTest::SetUp();
        app->setMyFacebookName("Me");
        startRace("");
        owner.reset(LivePlayer::livePlayer(7, "owner", 100));
        other.reset(LivePlayer::livePlayer(8, "other", 100));
    }

    // Ownership is set before the mine joins the race. A player's mine has a null owner, a ghost's
    // mine points to a LivePlayer that the fixture keeps.
    Mine* dropMine(bool isPlayers, LivePlayer* by)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(40, 6);
        b2Body* body = race_->getWorld()->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.25f);
        body->CreateFixture(&box, 1);
        Mine* mine = Mine::mineWithBody(body, race_);
        mine->setIsPlayers(isPlayers);
        mine->setGhostPlayer(by);
        race_->addBodyNode(mine, 0);
        return mine;
    }

    // The body must still exist when this is called: with 12 bodies before the frame there must be
    // exactly 11 after it. The caller has to hold a reference, since the mine is read after its
    // removal.
    bool goneAfterFrame(Mine* mine)
    {
        const int bodies = race_->getWorld()->GetBodyCount();
        rig.step();
        return race_->getWorld()->GetBodyCount() == bodies - 1 && mine->getBody() == nullptr;
    }

    std::string killLine() const { return race_->getHud()->getKillRow(0)->getString(); }

    std::unique_ptr<LivePlayer> owner;
    std::unique_ptr<LivePlayer> other;
};

TEST_F(MineOwnership, OwnMineNeverHitsThePlayer)
{
    Mine* mine = dropMine(true, nullptr);
    mine->touchedByHero();
    EXPECT_FALSE(mine->isSpent());
    // The fixtures must survive too, or the mine would no longer collide with ghosts.
    EXPECT_NE(mine->getBody()->GetFixtureList(), nullptr);
}

TEST_F(MineOwnership, GhostHittingItsOwnMineOnlyLogs)
{
    Mine* mine = dropMine(false, owner.get());
    mine->touchedByGhost(owner.get());
    EXPECT_TRUE(rig.logged("GHOST HITTING OWN MINE"));
    EXPECT_FALSE(mine->isSpent());
}

TEST_F(MineOwnership, OtherGhostSetsItOff)
{
    Mine* mine = dropMine(false, owner.get());
    mine->retain();
    mine->touchedByGhost(other.get());
    EXPECT_TRUE(mine->isSpent());
    EXPECT_TRUE(goneAfterFrame(mine));
    mine->release();
}

TEST_F(MineOwnership, PlayersMineGoesOffAgainstGhosts)
{
    Mine* mine = dropMine(true, nullptr);
    mine->retain();
    mine->touchedByGhost(other.get());
    EXPECT_TRUE(mine->isSpent());
    // The player's own mine has no owner: the feed names the local player.
    EXPECT_EQ(killLine(), "Me      other");
    EXPECT_TRUE(goneAfterFrame(mine));
    mine->release();
}

TEST_F(MineOwnership, GhostMineGoesOffAgainstThePlayerOnce)
{
    Mine* mine = dropMine(false, owner.get());
    mine->retain();
    mine->touchedByHero();
    // The second touch comes before a frame has removed the body, so it reaches a mine that is
    // already spent and must change nothing.
    mine->touchedByHero();
    EXPECT_TRUE(mine->isSpent());
    EXPECT_EQ(killLine(), "owner      Me");
    EXPECT_TRUE(goneAfterFrame(mine));
    mine->release();
}

TEST_F(MineOwnership, ShieldedCarsKnockItAway)
{
    other->setActiveShield(true);
    Mine* ghostShielded = dropMine(false, owner.get());
    ghostShielded->retain();
    ghostShielded->touchedByGhost(other.get());
    EXPECT_TRUE(ghostShielded->isSpent());
    // Losing its fixtures stops the mine from colliding while its body stays to fly off. It also
    // keeps this mine clear of the next one, which is dropped at the same spot.
    EXPECT_EQ(ghostShielded->getBody()->GetFixtureList(), nullptr);

    hero()->setIsInvincible(true);
    Mine* playerShielded = dropMine(false, owner.get());
    playerShielded->retain();
    playerShielded->touchedByHero();
    EXPECT_TRUE(playerShielded->isSpent());
    EXPECT_EQ(playerShielded->getBody()->GetFixtureList(), nullptr);

    // Knocked away, each is removed two seconds later.
    rig.stepSeconds(2.2f);
    EXPECT_EQ(ghostShielded->getBody(), nullptr);
    EXPECT_EQ(playerShielded->getBody(), nullptr);
    ghostShielded->release();
    playerShielded->release();
}

}  // namespace
