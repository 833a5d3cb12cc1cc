/*
 * Runs a dropped mine from its set-up to its removal. The two touched methods choose between
 * ignoring a contact, deflecting the mine and exploding it. Deflecting and exploding both set
 * spent_, which makes later contacts return at once, so a mine is used up only once. Both also
 * drop the fuse and the fixtures and end in removeFromGame, at once for an explosion and after the
 * flight for a deflection.
 */
#include "Classes/race/Mine.h"

#include <box2d/box2d.h>

#include "Classes/hud/VornHUD.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/ParticleSystem.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"

Mine* Mine::mineWithBody(b2Body* body, GameNode* game)
{
    Mine* mine = new Mine();
    return engine::autoreleased(mine, mine->initWithBody(body, game));
}

bool Mine::initWithBody(b2Body* body, GameNode* game)
{
    if (!BodyNode::initWithBody(body, game)) {
        return false;
    }
    setDisplayFrameWithName("mine.png");
    setReportContacts(kReportBegin | kReportEnd);
    setPreferredParent(kParentBatch);
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

void Mine::update(float)
{
    // The emitter does not take its place from the mine by itself, so position and rotation are
    // copied over on each update until removeFuse clears the pointer.
    if (particleSystem_) {
        particleSystem_->setPosition(getPosition());
        particleSystem_->setRotation(getRotation());
    }
}

bool Mine::isShielded(const LivePlayer* racer)
{
    return racer && (racer->getActiveShield() || racer->getSuperShield() || racer->getIsInvincible());
}

void Mine::removeFromGame()
{
    if (getGame() && getBody()) {
        getGame()->removeB2Body(getBody());
    }
}

void Mine::removeFuse()
{
    if (particleSystem_) {
        particleSystem_->removeFromParent();
        // Cleared because update() can still run while a deflected mine flies off, and it must not
        // use the removed emitter.
        particleSystem_ = nullptr;
    }
}

void Mine::deflect(bool byGhost)
{
    spent_ = true;
    // The sound is for contacts that involve the local player: the own car or the own mine. A
    // ghost knocking away another ghost's mine stays silent.
    if (!byGhost || isPlayers_) {
        engine::AudioEngine::shared()->playEffect("deflect.wav");
    }
    // Without fixtures the mine collides with nothing during its flight, while the body stays
    // until removeFromGame.
    destroyAllFixturesFromBody(getBody());
    removeFuse();
    // The mine makes two full turns (720 degrees) while it moves by (2000, -2000) in one second,
    // then waits another second before its body is queued for removal.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(1, 720), engine::MoveBy::create(1, engine::Point(2000, -2000))),
        engine::DelayTime::create(1), engine::CallFunc::create([this] { removeFromGame(); })));
}

void Mine::explode()
{
    spent_ = true;
    removeFuse();
    destroyAllFixturesFromBody(getBody());
    removeFromGame();
}

void Mine::touchedByHero()
{
    GameNode* game = getGame();
    if (spent_ || isPlayers_ || !game) {
        return;
    }
    HeroVorn* hero = dynamic_cast<HeroVorn*>(game->getHero());
    // A race without a local racer record asks the car alone.
    LivePlayer* local = VornLiveManager::sharedManager()->getMyLivePlayer();
    if (isShielded(local) || (hero && hero->getIsInvincible())) {
        deflect(false);
        return;
    }
    // The mine is spent before the hit is reported, so a contact that arrives during the calls
    // below is ignored.
    explode();
    if (hero) {
        hero->hitMine();
    }
    if (VornHUD* hud = game->getHud()) {
        hud->updateKill(ghostPlayer_, nullptr, kMineWeaponCode);
    }
}

void Mine::touchedByGhost(LivePlayer* player)
{
    GameNode* game = getGame();
    if (spent_ || !game || !player) {
        return;
    }
    // This test precedes the owner test, so a shielded ghost knocks away its own mine too.
    if (isShielded(player)) {
        deflect(true);
        return;
    }
    // The owner's own contact leaves the mine unspent, so it can still go off against another car.
    if (!isPlayers_ && player == ghostPlayer_) {
        engine::log("GHOST HITTING OWN MINE");
        return;
    }
    explode();
    if (HeroVorn* hero = dynamic_cast<HeroVorn*>(game->getHero())) {
        hero->ghostHitMine(player);
    }
    if (VornHUD* hud = game->getHud()) {
        // The player's own mine has no owner: the feed names the local player.
        hud->updateKill(ghostPlayer_, player, kMineWeaponCode);
    }
    if (isPlayers_) {
        engine::AudioEngine::shared()->playEffect("explosion.wav");
    }
}
