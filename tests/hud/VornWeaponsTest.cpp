/*
 * Checks the weapon rules against a fake race whose clock the tests move by hand. VornWeapons asks
 * FakeWorld for cars, ghosts and targets, and tells it about knock-outs, mines and published
 * shots. FakeWorld records these, and the tests compare the records with sounds, projectiles on
 * the race layer and the overlay's kill rows. Methods starting with fire act for the local racer,
 * while missleKill, stingerKill and noTargetWeapon play out a remote racer's shot. Many time
 * checks sit just before and just after an event is due.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/live/LivePlayer.h"
#include "Classes/race/VornWeapons.h"
#include "Classes/race/WeaponWorld.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/hud/HudFixture.h"

namespace hud_test {
namespace {

// A race with the local car and two ghosts; records what the weapons asked of it.
class FakeWorld : public WeaponWorld {
public:
    engine::Node* getRaceLayer() override { return layer; }
    // Removes the node at once, not on the next frame, so a caller that holds no reference must
    // not touch the node afterwards.
    void removeNodeNextFrame(engine::Node* node) override { node->removeFromParentAndCleanup(true); }
    engine::Node* getVehicleNode() override { return car; }
    float getHeadVelocityX() const override { return 2; }
    engine::Point getChassisPosition() const override { return car->getPosition(); }
    std::vector<engine::Node*> getVehicleParts() override { return {car}; }
    engine::Node* getShieldBubble() override { return bubble; }
    engine::Node* getSuperBubble() override { return superBubble; }
    engine::Node* getMissileLock() override { return lock; }
    const std::vector<engine::SpriteFrame*>& getExplosionFrames() const override { return frames; }
    bool isEngineKilled() const override { return engineKilled; }
    bool isCarInvincible() const override { return carInvincible; }
    // Counts each call without looking at the flags, so a repeated hit shows up as a second
    // knock-out unless the weapon code checks first. The two resume methods clear the flags
    // separately, since speed returns before invincibility ends.
    void knockOutCar(bool nuked) override
    {
        ++carKnockOuts;
        engineKilled = carInvincible = true;
    }
    void resumeCarSpeed() override { engineKilled = false; }
    void resumeCarNormal() override { carInvincible = false; }
    // Only records the id and leaves the racer's own flags alone. Changes the tests see in those
    // flags therefore come from the weapon code.
    void knockOutGhost(LivePlayer* racer, bool nuked) override { ghostKnockOuts.push_back(racer->getLiveID()); }
    void resumeGhostSpeed(LivePlayer* racer) override { ghostResumes.push_back(racer->getLiveID()); }
    engine::Point getGhostBoardPosition(LivePlayer* racer) const override { return racer->getSprite()->getPosition(); }
    std::vector<engine::Node*> getGhostParts(LivePlayer* racer) override { return {racer->getSprite()}; }
    void runNukeEffects() override { ++nukeEffects; }
    // A mine of the local car has no owner and is recorded as 0; a remote one is recorded under
    // its owner's id.
    void dropMine(bool isPlayers, LivePlayer* owner) override { mines.push_back(owner ? owner->getLiveID() : 0); }
    LivePlayer* getLocalRacer() override { return local; }
    std::vector<LivePlayer*> getRacers() override { return racers; }
    // The first entry of the list serves as the single target, and an empty list means nobody is
    // ahead.
    LivePlayer* getRacerAheadOfMe() override { return ahead.empty() ? nullptr : ahead[0]; }
    std::vector<LivePlayer*> getRacersAheadOfMe() override { return ahead; }
    // The racer passed in is ignored, so a test fills aheadOfShooter for the one shooter it uses.
    LivePlayer* getRacerAheadOf(LivePlayer* racer) override { return aheadOfShooter.empty() ? nullptr : aheadOfShooter[0]; }
    std::vector<LivePlayer*> getRacersAheadOf(LivePlayer* racer) override { return aheadOfShooter; }
    // Turns a shot into text such as "missile 2", with 0 for a missing target, so that a whole
    // history can be compared in one check.
    void publishMissile(LivePlayer* target, bool stinger) override
    {
        published.push_back((stinger ? "stinger " : "missile ") + std::to_string(target ? target->getLiveID() : 0));
    }
    void publishWeapon(int code) override { published.push_back("weapon " + std::to_string(code)); }

    // These pointers own nothing here; SetUp fills them with nodes that live in the scene's tree.
    engine::Node* layer = nullptr;
    engine::Node* car = nullptr;
    engine::Node* bubble = nullptr;
    engine::Node* superBubble = nullptr;
    engine::Node* lock = nullptr;
    std::vector<engine::SpriteFrame*> frames;
    bool engineKilled = false;
    bool carInvincible = false;
    int carKnockOuts = 0;
    std::vector<int> ghostKnockOuts;
    std::vector<int> ghostResumes;
    int nukeEffects = 0;
    std::vector<int> mines;
    LivePlayer* local = nullptr;
    std::vector<LivePlayer*> racers;
    std::vector<LivePlayer*> ahead;
    std::vector<LivePlayer*> aheadOfShooter;
    std::vector<std::string> published;
};

class VornWeaponsTest : public HudFixture {
protected:
    void SetUp() override
    {
        buildHud();
        engine::SpriteFrame* blank = engine::SpriteFrameCache::shared()->spriteFrameByName("blank.png");
        // Three blank frames are enough for an explosion to have something to play.
        world.frames = {blank, blank, blank};
        world.layer = engine::Node::create();
        world.car = engine::Node::create();
        world.bubble = engine::Node::create();
        world.superBubble = engine::Node::create();
        world.lock = engine::Node::create();
        scene->addChild(world.layer, -1);
        world.layer->addChild(world.car);
        world.car->addChild(world.bubble);
        world.car->addChild(world.superBubble);
        world.layer->addChild(world.lock);
        world.car->setPosition(engine::Point(1000, 100));
        // The ids are what the records hold. The ghost starts 300 points ahead of the local car
        // and the third racer 600 behind; the local racer gets no ghost sprite.
        me = addRacer(1, "Me", engine::Point(1000, 100), false);
        ghost = addRacer(2, "Ghost", engine::Point(1300, 100), true);
        third = addRacer(3, "Third", engine::Point(400, 100), true);
        world.local = me;
    }

    // The board marker is no real part: the record must not release it.
    ~VornWeaponsTest() override
    {
        // A destructor body runs before the members are destroyed, so the marker is gone from each
        // record by the time the records are deleted.
        for (auto& racer : racers) {
            racer->setBoardSprite(nullptr);
        }
    }

    // The fixture's list owns the record and the world gets a plain pointer. Growing the list
    // moves the owners but not the records, so pointers returned earlier stay valid.
    LivePlayer* addRacer(int id, const std::string& name, const engine::Point& at, bool withGhost)
    {
        racers.emplace_back(LivePlayer::livePlayer(id, name, 100));
        LivePlayer* racer = racers.back().get();
        racer->setFacebookName(name);
        if (withGhost) {
            engine::Sprite* sprite = engine::Sprite::create();
            sprite->setPosition(at);
            world.layer->addChild(sprite);
            // The record holds a reference on its ghost's head.
            sprite->retain();
            racer->setSprite(sprite);
            // The marker's address serves only as a non-null value. It does not point to a
            // HeroPart, so nothing may look inside it.
            racer->setBoardSprite(reinterpret_cast<HeroPart*>(&boardMarker));
            engine::Sprite* ghostBubble = engine::Sprite::create();
            sprite->addChild(ghostBubble);
            racer->setGhostBubble(ghostBubble);
            engine::Sprite* ghostSuper = engine::Sprite::create();
            sprite->addChild(ghostSuper);
            racer->setSuperBubble(ghostSuper);
        }
        world.racers.push_back(racer);
        return racer;
    }

    // Looks at direct children of the race layer and skips plain nodes such as the car. Ghost
    // sprites are created without a frame, so they do not add to the count.
    size_t projectilesNamed(const char* frame)
    {
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::shared()->spriteFrameByName(frame);
        size_t count = 0;
        for (engine::Node* child : world.layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            count += sprite && sprite->isFrameDisplayed(wanted) ? 1 : 0;
        }
        return count;
    }

    std::string killLine(unsigned row) { return hud->getKillRow(row)->getString(); }

    FakeWorld world;
    // Built from the world and therefore declared after it, since members are created in order of
    // declaration. The world's nodes are still null at this point and are set in SetUp.
    VornWeapons weapons{world};
    std::vector<std::unique_ptr<LivePlayer>> racers;
    LivePlayer* me = nullptr;
    LivePlayer* ghost = nullptr;
    LivePlayer* third = nullptr;
    int boardMarker = 0;
};

TEST_F(VornWeaponsTest, MissileWithNobodyAheadIsNotPublishedAndLeavesTheScreen)
{
    weapons.fireMissile();
    EXPECT_EQ(played("missle.wav"), 1);
    EXPECT_EQ(projectilesNamed("missle.png"), 1u);
    EXPECT_TRUE(world.published.empty());
    EXPECT_EQ(hud->getKillRowsInUse(), 0u);
    // With nothing to hit, the missile still flies and must be taken off the layer by itself.
    rig.stepSeconds(3.1f);
    EXPECT_EQ(projectilesNamed("missle.png"), 0u);
}

TEST_F(VornWeaponsTest, MissileHitsTheGhostAheadWhichStopsThenRecovers)
{
    world.ahead = {ghost};
    weapons.fireMissile();
    EXPECT_EQ(world.published, std::vector<std::string>{"missile 2"});
    EXPECT_EQ(killLine(0), "Me      Ghost");
    // 300 points ahead: a one-second flight.
    rig.stepSeconds(0.9f);
    EXPECT_FALSE(ghost->getVornEngineKilled());
    rig.stepSeconds(0.2f);
    EXPECT_EQ(played("explosion.wav"), 1);
    EXPECT_EQ(world.ghostKnockOuts, std::vector<int>{2});
    EXPECT_TRUE(ghost->getVornEngineKilled());
    EXPECT_TRUE(ghost->getIsInvincible());
    EXPECT_EQ(projectilesNamed("missle.png"), 0u);
    // At 3.1 seconds the ghost has its speed back but cannot be hit yet. Two seconds later that
    // protection has ended as well.
    rig.stepSeconds(2);
    EXPECT_EQ(world.ghostResumes, std::vector<int>{2});
    EXPECT_FALSE(ghost->getVornEngineKilled());
    EXPECT_TRUE(ghost->getIsInvincible());
    rig.stepSeconds(2);
    EXPECT_FALSE(ghost->getIsInvincible());
}

TEST_F(VornWeaponsTest, BubbleShieldDeflectsAMissileButNotAStinger)
{
    // Set directly on the record instead of through a weapon, so no timer is started that would
    // take the shield down during the test.
    ghost->setActiveShield(true);
    world.ahead = {ghost};
    weapons.fireMissile();
    rig.stepSeconds(1.1f);
    EXPECT_EQ(played("deflect.wav"), 1);
    EXPECT_TRUE(world.ghostKnockOuts.empty());
    // The deflected missile is still on the layer just after the hit and is removed later in its
    // flight.
    EXPECT_EQ(projectilesNamed("missle.png"), 1u);
    rig.stepSeconds(2);
    EXPECT_EQ(projectilesNamed("missle.png"), 0u);

    weapons.fireStingers();
    // The volley leaves one second after the call, so all three stingers are in the air here.
    rig.stepSeconds(1.05f);
    EXPECT_EQ(projectilesNamed("stinger.png"), 3u);
    rig.stepSeconds(3.5f);
    EXPECT_EQ(world.ghostKnockOuts, std::vector<int>{2});
}

TEST_F(VornWeaponsTest, SuperShieldStopsStingers)
{
    ghost->setSuperShield(true);
    world.ahead = {ghost};
    weapons.fireStingers();
    // Long enough for the whole volley to arrive, so an empty record means the shield held and not
    // that the stingers were still flying.
    rig.stepSeconds(5);
    EXPECT_TRUE(world.ghostKnockOuts.empty());
    EXPECT_GE(played("deflect.wav"), 1);
}

TEST_F(VornWeaponsTest, StingerVolleyIsPublishedOnceAndAlwaysFliesThree)
{
    world.ahead = {ghost};
    weapons.fireStingers();
    // The id here is that of the local racer, not of the ghost being chased: a volley is published
    // once for its shooter.
    EXPECT_EQ(world.published, std::vector<std::string>{"stinger 1"});
    EXPECT_EQ(killLine(0), "Me       ");
    rig.stepSeconds(0.9f);
    EXPECT_EQ(projectilesNamed("stinger.png"), 0u);
    rig.stepSeconds(0.2f);
    EXPECT_EQ(projectilesNamed("stinger.png"), 3u);
    EXPECT_EQ(played("splat.wav"), 3);
    // Three fly even though a single racer is ahead, and the ghost is still knocked out just once
    // in the final check.
    EXPECT_EQ(weapons.getStingerNumber(), 3);
    rig.stepSeconds(1);
    EXPECT_EQ(played("missle.wav"), 1);
    rig.stepSeconds(4);
    EXPECT_EQ(projectilesNamed("stinger.png"), 0u);
    EXPECT_EQ(world.ghostKnockOuts, std::vector<int>{2});
}

TEST_F(VornWeaponsTest, StingerKnocksItsTargetOutAFifthOfASecondAfterItArrives)
{
    // 300 points ahead: the volley leaves after 1 s, rises for 1 s and flies 1 s.
    world.ahead = {ghost};
    weapons.fireStingers();
    // Arrival is due at 3.0 seconds and the knock-out at 3.2, so the checks at 3.1 and 3.3 lie on
    // either side of the delay.
    rig.stepSeconds(3.1f);
    EXPECT_GE(played("explosion.wav"), 1) << "the stinger has arrived";
    EXPECT_TRUE(world.ghostKnockOuts.empty());
    rig.stepSeconds(0.2f);
    EXPECT_EQ(world.ghostKnockOuts, std::vector<int>{2});
}

TEST_F(VornWeaponsTest, LocalNukeHitsEveryoneElseHalfASecondLater)
{
    weapons.fireNuke();
    EXPECT_EQ(played("nuke.wav"), 1);
    EXPECT_EQ(world.published, std::vector<std::string>{"weapon 2"});
    EXPECT_EQ(killLine(0), "Me      ");
    rig.stepSeconds(0.4f);
    EXPECT_EQ(world.nukeEffects, 0);
    rig.stepSeconds(0.2f);
    EXPECT_EQ(world.nukeEffects, 1);
    // Both ghosts are hit in the order they joined, and the car that fired is left out.
    EXPECT_EQ(world.ghostKnockOuts, (std::vector<int>{2, 3}));
    EXPECT_EQ(world.carKnockOuts, 0);
}

TEST_F(VornWeaponsTest, MineIsDroppedWithItsSoundsAndPublished)
{
    weapons.fireMine();
    EXPECT_EQ(world.mines, std::vector<int>{0});
    EXPECT_EQ(world.published, std::vector<std::string>{"weapon 4"});
    const auto effects = rig.sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect);
    // An ASSERT, because the checks below read the second entry and must not run on a shorter
    // list.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[1].name, "fuse.wav");
    EXPECT_FLOAT_EQ(effects[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(effects[1].gain, 0.8f);
}

TEST_F(VornWeaponsTest, HeldWeaponIsUsedUpOnTheOverlay)
{
    hud->drawWeapon(4);
    // The code comes from the overlay, and firing it must also clear the overlay's slot so the
    // weapon cannot be used twice.
    weapons.fireHeldWeapon(hud->getCurrentWeapon());
    EXPECT_EQ(world.mines.size(), 1u);
    EXPECT_EQ(hud->getCurrentWeapon(), VornHUD::kWeaponNone);
}

TEST_F(VornWeaponsTest, BubbleShieldLastsSevenSecondsAndRaisingAgainRestartsIt)
{
    weapons.fireBubbleShield();
    EXPECT_TRUE(me->getActiveShield());
    EXPECT_EQ(world.published, std::vector<std::string>{"weapon 3"});
    rig.stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(world.bubble->getScale(), 3);
    rig.stepSeconds(5);
    // Raised again 5.4 seconds in. The next check is 6.5 seconds after that, well past the moment
    // the first timer would have ended, so it fails if the old timer is left running.
    weapons.fireBubbleShield();
    rig.stepSeconds(6.5f);
    EXPECT_TRUE(me->getActiveShield());
    rig.stepSeconds(0.6f);
    EXPECT_FALSE(me->getActiveShield());
    // Three pops for two raises and one expiry; a first timer that still fired would add another.
    EXPECT_EQ(played("pop.wav"), 3);
    rig.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(world.bubble->getScale(), 0);
}

TEST_F(VornWeaponsTest, SuperShieldIsRefusedWhileKnockedOutAndLastsThreeSeconds)
{
    world.engineKilled = true;
    // A refusal returns false and publishes nothing, so other racers are not told of a shield that
    // did not go up.
    EXPECT_FALSE(weapons.fireSuper());
    EXPECT_TRUE(world.published.empty());
    world.engineKilled = false;
    EXPECT_TRUE(weapons.fireSuper());
    EXPECT_TRUE(me->getSuperShield());
    EXPECT_EQ(world.published, std::vector<std::string>{"weapon 6"});
    EXPECT_EQ(killLine(0), "Me      ");
    rig.stepSeconds(2.9f);
    EXPECT_TRUE(me->getSuperShield());
    rig.stepSeconds(0.2f);
    EXPECT_FALSE(me->getSuperShield());
}

TEST_F(VornWeaponsTest, LocalCarKnockOutRules)
{
    me->setActiveShield(true);
    weapons.explodePlayer();
    EXPECT_EQ(played("deflect.wav"), 1);
    EXPECT_EQ(world.carKnockOuts, 0);

    // The bubble that just deflected the missile does not help against a stinger.
    weapons.explodePlayerStinger();
    EXPECT_EQ(world.carKnockOuts, 1);
    EXPECT_EQ(played("explosion.wav"), 1);
    // The car is already knocked out, so neither the mine nor a second stinger counts.
    weapons.hitMine();
    weapons.explodePlayerStinger();
    EXPECT_EQ(world.carKnockOuts, 1);
    rig.stepSeconds(2.1f);
    EXPECT_FALSE(world.engineKilled);
    // The engine runs again after two seconds but the car stays invincible until four, so this hit
    // is ignored and the one after it counts.
    weapons.explodePlayerStinger();
    EXPECT_EQ(world.carKnockOuts, 1);
    rig.stepSeconds(2);
    EXPECT_FALSE(world.carInvincible);
    weapons.explodePlayerStinger();
    EXPECT_EQ(world.carKnockOuts, 2);
}

TEST_F(VornWeaponsTest, RemoteMissileAtTheLocalCarWarnsOwnersOfASuperShield)
{
    struct Case {
        int supers;
        float hitAfter;
    };
    // With a super shield in stock the alert sounds and the missile takes 2 seconds instead of 1,
    // which leaves time to react. The supers value doubles as the expected number of alerts.
    for (const Case& c : {Case{1, 2}, Case{0, 1}}) {
        app->setSupers(c.supers);
        world.engineKilled = world.carInvincible = false;
        world.carKnockOuts = 0;
        third->getSprite()->setPosition(engine::Point(200, 100));  // 800 points behind
        world.aheadOfShooter = {me};
        weapons.missleKill(third);
        EXPECT_EQ(killLine(0), "Third      Me");
        EXPECT_EQ(played("misslealert.wav"), c.supers);
        rig.stepSeconds(c.hitAfter - 0.1f);
        EXPECT_EQ(world.carKnockOuts, 0) << c.supers;
        rig.stepSeconds(0.2f);
        EXPECT_EQ(world.carKnockOuts, 1) << c.supers;
        // Lets the recovery timers of this pass run out before the next one resets the flags.
        // Clearing the recordings keeps the first pass's alert from being counted in the second.
        rig.stepSeconds(5);
        rig.clearRecordings();
    }
}

TEST_F(VornWeaponsTest, RemoteMissileWithNobodyAheadFliesTenThousandPoints)
{
    weapons.missleKill(ghost);
    EXPECT_EQ(projectilesNamed("missle.png"), 1u);
    // A shot without a target leaves no line in the kill feed.
    EXPECT_EQ(hud->getKillRowsInUse(), 0u);
    rig.stepSeconds(3.1f);
    EXPECT_EQ(projectilesNamed("missle.png"), 0u);
}

TEST_F(VornWeaponsTest, RemoteStingersHitTheLocalCarThroughItsBubble)
{
    me->setActiveShield(true);
    world.aheadOfShooter = {me};
    app->setSupers(0);
    weapons.stingerKill(third);
    EXPECT_EQ(killLine(0), "Third       ");
    // A remote volley is in the air at once, without the one-second wait of a local one, so it can
    // hit about a second after the call.
    EXPECT_EQ(projectilesNamed("stinger.png"), 3u);
    rig.stepSeconds(1.1f);
    EXPECT_EQ(world.carKnockOuts, 1);
}

TEST_F(VornWeaponsTest, RemoteShieldsRunOutOnTheirOwnTimers)
{
    weapons.noTargetWeapon(ghost, 3);
    weapons.noTargetWeapon(third, 6);
    EXPECT_TRUE(ghost->getActiveShield());
    EXPECT_TRUE(third->getSuperShield());
    // The bubble shield adds no line to the feed, so row 0 shows the super shield alone.
    EXPECT_EQ(killLine(0), "Third      ");
    rig.stepSeconds(3.1f);
    EXPECT_FALSE(third->getSuperShield());
    EXPECT_TRUE(ghost->getActiveShield());
    rig.stepSeconds(4);
    EXPECT_FALSE(ghost->getActiveShield());
}

TEST_F(VornWeaponsTest, RemoteNukeHitsEveryoneButTheShooter)
{
    weapons.noTargetWeapon(ghost, 2);
    // Takes effect within the call, unlike the local nuke, which waits half a second.
    EXPECT_EQ(world.nukeEffects, 1);
    EXPECT_EQ(world.ghostKnockOuts, std::vector<int>{3});
    EXPECT_EQ(world.carKnockOuts, 1);
    EXPECT_EQ(killLine(0), "Ghost      ");
}

TEST_F(VornWeaponsTest, RemoteMinesAndShotsOfRacersWithoutAGhostAreIgnored)
{
    weapons.noTargetWeapon(ghost, 4);
    EXPECT_EQ(world.mines, std::vector<int>{2});
    // The local racer has no ghost sprite, so shots reported under its id are dropped. The calls
    // below do the same for a null shooter and for a code that matches no weapon.
    weapons.noTargetWeapon(me, 2);
    weapons.missleKill(me);
    weapons.stingerKill(nullptr);
    weapons.noTargetWeapon(ghost, 9);
    EXPECT_EQ(world.nukeEffects, 0);
    EXPECT_EQ(projectilesNamed("missle.png"), 0u);
}

TEST_F(VornWeaponsTest, TargetThatLeftTheRaceMidFlightIsNotHit)
{
    world.ahead = {ghost};
    weapons.fireMissile();
    rig.stepSeconds(0.5f);
    // The ghost leaves the world's list, but the fixture still owns its record. The missile has to
    // look its target up again on arrival, find it missing and log that instead of hitting it.
    world.racers = {me, third};
    rig.stepSeconds(1);
    EXPECT_TRUE(world.ghostKnockOuts.empty());
    EXPECT_TRUE(rig.logged("NULL TARGET IN WEAPON IMPACT!"));
}

}  // namespace
}  // namespace hud_test
