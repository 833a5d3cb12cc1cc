/*
 * Carries out weapon use for the local car and replays the shots of other racers. A local shot
 * shows its effects here and is announced through the world object; a replayed one enters with its
 * shooter. A homing hit has two separately timed halves: the projectile's visible impact and the
 * victim's knock-out, which goes through explodePlayer or explodeGhost. Delayed callbacks keep a
 * racer's live ID or sprite and look the racer up again, so one who has left is simply not found.
 * They also capture this object, which must therefore outlive the actions.
 */
#include "Classes/race/VornWeapons.h"

#include <utility>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/race/KnockoutTimeline.h"
#include "Classes/race/ShieldBubble.h"
#include "Classes/race/WeaponProjectile.h"
#include "Classes/race/WeaponRules.h"
#include "Classes/race/WeaponWorld.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

GameApplication* app()
{
    return GameApplication::sharedApplication();
}

float tabletScale()
{
    // Without an application, distances are used unscaled.
    return app() ? app()->getTabletScale() : 1;
}

void playEffect(const char* name, float pitch = 1, float pan = 0, float gain = 1)
{
    engine::AudioEngine::shared()->playEffect(name, false, pitch, pan, gain);
}

// Runs a delay and then a callback on a node.
void after(engine::Node* node, float seconds, std::function<void(engine::Node*)> then)
{
    // With no node to run on, the callback is dropped, not run at once.
    if (node) {
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFuncN::create(std::move(then))));
    }
}

}  // namespace

VornWeapons::VornWeapons(WeaponWorld& world) : world_(world) {}

void VornWeapons::fireHeldWeapon(int code)
{
    switch (code) {
    case VornHUD::kWeaponMissile: fireMissile(); break;
    case VornHUD::kWeaponNuke: fireNuke(); break;
    case VornHUD::kWeaponBubbleShield: fireBubbleShield(); break;
    case VornHUD::kWeaponMine: fireMine(); break;
    // An unknown code leaves before weaponUsed, so the held weapon is not spent.
    default: return;
    }
    if (app() && app()->getHud()) {
        app()->getHud()->weaponUsed();
    }
}

// Local shots

void VornWeapons::fireMissile()
{
    const engine::Point from = vehiclePosition();
    engine::Sprite* missile = WeaponProjectile::launch(world_.getRaceLayer(), WeaponProjectile::kMissileFrame, from);
    WeaponProjectile::attachTrail(missile, false);
    playEffect("missle.wav");
    LivePlayer* target = world_.getRacerAheadOfMe();
    // With nobody to aim at, the missile just flies ahead; nothing is reported or published on
    // this path.
    if (!target || !target->getSprite()) {
        WeaponProjectile::flyAheadAndRemove(
            missile, engine::Point(from.x + WeaponRules::kLocalFlyAhead * tabletScale(), from.y),
            WeaponRules::kFlyAheadSeconds);
        return;
    }
    reportKill(nullptr, target, VornHUD::kWeaponMissile);
    // The same flight time goes to both halves of the hit, so the missile arrives as the ghost is
    // knocked out. Changing one without the other would pull them apart.
    const float flight =
        WeaponRules::flightTimeToGhost(target->getSprite()->getPositionX() - from.x, tabletScale());
    homeOntoGhost(missile, target, flight, false, true);
    hitSpriteLater(target->getSprite(), flight, false);
    world_.publishMissile(target, false);
}

void VornWeapons::fireNuke()
{
    playEffect("nuke.wav");
    reportKill(nullptr, nullptr, VornHUD::kWeaponNuke);
    world_.publishWeapon(VornHUD::kWeaponNuke);
    // The report and the announcement go out at once, but the blast waits on the car's node.
    after(world_.getVehicleNode(), kNukeDelay, [this](engine::Node*) { doLocalNuke(); });
}

void VornWeapons::doLocalNuke()
{
    world_.runNukeEffects();
    for (LivePlayer* racer : world_.getRacers()) {
        // The shooter's own car is spared. The others go through explodeGhost, where each one's
        // protection is still checked.
        if (!isLocal(racer)) {
            explodeGhost(racer, false, false);
        }
    }
}

void VornWeapons::fireMine()
{
    playEffect("mine.wav", 1, 0, 0.8f);
    playEffect("fuse.wav", 1.5f, 0, 0.8f);
    // The flag marks the mine as the local car's, so no shooter is named; a replayed mine passes
    // false and its owner.
    world_.dropMine(true, nullptr);
    world_.publishWeapon(VornHUD::kWeaponMine);
}

void VornWeapons::fireBubbleShield()
{
    playEffect("pop.wav");
    // The flag is what hit checks can see, and the bubble is only its picture. Both are undone
    // together in lowerLocalShield when the timer ends.
    if (LivePlayer* local = world_.getLocalRacer()) {
        local->setActiveShield(true);
    }
    ShieldBubble::popIn(world_.getShieldBubble());
    ShieldBubble::startTimer(world_.getVehicleNode(), WeaponRules::kBubbleTimerTag, WeaponRules::kBubbleSeconds,
                             [this] { lowerLocalShield(false); });
    world_.publishWeapon(VornHUD::kWeaponBubbleShield);
}

bool VornWeapons::fireSuper()
{
    // A knocked-out car cannot raise this shield; false is returned before anything is announced,
    // so the caller can tell that nothing was used.
    if (world_.isEngineKilled()) {
        return false;
    }
    world_.publishWeapon(VornHUD::kWeaponSuperShield);
    reportKill(nullptr, nullptr, VornHUD::kWeaponSuperShield);
    playEffect("pop.wav");
    if (LivePlayer* local = world_.getLocalRacer()) {
        local->setSuperShield(true);
    }
    ShieldBubble::popIn(world_.getSuperBubble());
    ShieldBubble::startTimer(world_.getVehicleNode(), WeaponRules::kSuperTimerTag, WeaponRules::kSuperSeconds,
                             [this] { lowerLocalShield(true); });
    return true;
}

void VornWeapons::lowerLocalShield(bool super)
{
    if (LivePlayer* local = world_.getLocalRacer()) {
        if (super) {
            local->setSuperShield(false);
        } else {
            local->setActiveShield(false);
        }
    }
    playEffect("pop.wav");
    // Each shield has its own flag and bubble, so ending one leaves the other as it is.
    ShieldBubble::popOut(super ? world_.getSuperBubble() : world_.getShieldBubble());
}

void VornWeapons::fireStingers()
{
    world_.publishMissile(world_.getLocalRacer(), true);
    std::vector<int> targets;
    for (LivePlayer* racer : world_.getRacersAheadOfMe()) {
        if (targets.size() < kStingersPerVolley && racer) {
            targets.push_back(racer->getLiveID());
        }
    }
    // Empty places are filled with -1, so a full volley is always fired. If the volley size were
    // three and two racers were ahead, the list would be their two IDs and -1.
    targets.resize(kStingersPerVolley, -1);
    reportKill(nullptr, nullptr, VornHUD::kWeaponStingers);
    after(world_.getVehicleNode(), kStingerDelay, [this, targets](engine::Node*) {
        for (int liveID : targets) {
            // The car's position is read when the delay ends, so stingers start from where the car
            // is then. A target that has left meanwhile gives null, and its stinger flies unaimed.
            fireStinger(liveID < 0 ? nullptr : racerWithID(liveID), vehiclePosition());
        }
    });
}

void VornWeapons::fireStinger(LivePlayer* target, const engine::Point& from)
{
    // The number advances even when the sprite cannot be created. It is passed on to the rise, and
    // number 2 is the one that sounds when it turns.
    stingerNumber_ = WeaponRules::nextStinger(stingerNumber_);
    const int number = stingerNumber_;
    engine::Sprite* stinger = WeaponProjectile::launch(world_.getRaceLayer(), WeaponProjectile::kStingerFrame, from);
    const float vx = world_.getHeadVelocityX();
    engine::log("VEL %f", vx);
    playEffect("splat.wav");
    if (!stinger) {
        return;
    }
    const bool aimed = target && target->getSprite();
    const int targetID = aimed ? target->getLiveID() : -1;
    // The flight is timed now, and the target's knock-out counts from now:
    // it lands a moment after the stinger arrives.
    const float flight =
        aimed ? WeaponRules::flightTimeToGhost(target->getSprite()->getPositionX() - from.x, tabletScale()) : 0;
    if (aimed) {
        // Homing starts only after the rise, so the knock-out delay adds the rise time to the
        // flight and a little extra.
        hitSpriteLater(target->getSprite(), WeaponProjectile::kStingerRiseSeconds + flight + kStingerArrivalExtra, true);
    }
    WeaponProjectile::riseStinger(stinger, vx, number, [this, stinger, number, targetID, from, flight] {
        if (number == 2) {
            playEffect("missle.wav");
        }
        WeaponProjectile::attachTrail(stinger, false);
        // The target is looked up again after the rise. If it has gone, the stinger flies ahead of
        // its firing point, although it was aimed at launch.
        LivePlayer* aim = targetID < 0 ? nullptr : racerWithID(targetID);
        if (!aim || !aim->getSprite()) {
            WeaponProjectile::flyAheadAndRemove(
                stinger, engine::Point(from.x + WeaponRules::kLocalFlyAhead * tabletScale(), from.y),
                WeaponRules::kFlyAheadSeconds);
            return;
        }
        homeOntoGhost(stinger, aim, flight, true, true);
    });
}

// Flies a projectile onto a ghost.
void VornWeapons::homeOntoGhost(engine::Sprite* projectile, LivePlayer* target, float flight, bool stinger,
                                bool withSound)
{
    const int targetID = target->getLiveID();
    WeaponProjectile::homeIn(projectile, 0, flight, target->getSprite(),
                             [this, projectile, targetID, stinger, withSound] {
                                 LivePlayer* hit = racerWithID(targetID);
                                 if (hit) {
                                     // This must come before missleImpact, which reads the flag
                                     // back to judge deflection for the right type of shot.
                                     hit->setIsStingerTarget(stinger);
                                 }
                                 // Deflection is judged on arrival, so a shield raised during the
                                 // flight still counts, and one that has run out does not.
                                 const bool deflected = hit && WeaponRules::deflects(hit, stinger);
                                 // Local shots are heard on impact; replayed shots at ghosts pass
                                 // false and stay silent.
                                 if (withSound) {
                                     playEffect(deflected ? "deflect.wav" : "explosion.wav");
                                 }
                                 missleImpact(projectile, targetID);
                             });
}

// The ghost's own sprite takes the hit after `delay`, so the racer is found
// again by its sprite then.
void VornWeapons::hitSpriteLater(engine::Node* sprite, float delay, bool stinger)
{
    after(sprite, delay, [this, stinger](engine::Node* hit) { missleImpactOnSprite(hit, stinger); });
}

// Replayed shots

void VornWeapons::missleKill(LivePlayer* shooter)
{
    if (!shooter || !shooter->getSprite()) {
        return;
    }
    // The target is worked out here from the racers' present order, not taken from the caller.
    fireRemote(shooter, world_.getRacerAheadOf(shooter), false);
}

void VornWeapons::stingerKill(LivePlayer* shooter)
{
    if (!shooter || !shooter->getSprite()) {
        return;
    }
    std::vector<LivePlayer*> targets = world_.getRacersAheadOf(shooter);
    // Cuts the list to one volley or pads it with null, and each null becomes a stinger that flies
    // straight ahead.
    targets.resize(kStingersPerVolley, nullptr);
    // The volley is reported once here, which is why fireRemote reports missiles only.
    reportKill(shooter, nullptr, VornHUD::kWeaponStingers);
    for (LivePlayer* target : targets) {
        fireRemote(shooter, target, true);
    }
}

void VornWeapons::fireRemote(LivePlayer* shooter, LivePlayer* target, bool stinger)
{
    const engine::Point from = shooter->getSprite()->getPosition();
    engine::Sprite* projectile = WeaponProjectile::launch(
        world_.getRaceLayer(), stinger ? WeaponProjectile::kStingerFrame : WeaponProjectile::kMissileFrame, from);
    if (!projectile) {
        return;
    }
    WeaponProjectile::attachTrail(projectile, false);
    // The local car is reached through its vehicle node, so unlike a ghost it needs no sprite on
    // its racer.
    const bool atLocalCar = target && isLocal(target);
    if (!target || (!atLocalCar && !target->getSprite())) {
        WeaponProjectile::flyAheadAndRemove(projectile, engine::Point(from.x + WeaponRules::kRemoteFlyAhead, from.y),
                                            WeaponRules::kFlyAheadSeconds);
        return;
    }
    if (!stinger) {
        reportKill(shooter, target, VornHUD::kWeaponMissile);
    }
    if (!atLocalCar) {
        const float flight =
            WeaponRules::flightTimeToGhost(target->getSprite()->getPositionX() - from.x, tabletScale());
        homeOntoGhost(projectile, target, flight, stinger, false);
        hitSpriteLater(target->getSprite(), flight, stinger);
        return;
    }
    engine::Node* car = world_.getVehicleNode();
    // A shown lock warning gives the player one more second. The wait is added to both the homing
    // and the knock-out: a flight of 2 s hits after 3 s.
    const float wait = showMissleLock() ? 1 : 0;
    const float flight = WeaponRules::flightTimeToLocalCar(car ? car->getPositionX() - from.x : 0);
    WeaponProjectile::homeIn(projectile, wait, flight, car,
                             [this, projectile, stinger] { missleImpactForce(projectile, stinger); });
    // The shield is tested when this fires, so the player can still raise one while the projectile
    // is on its way.
    after(car, flight + wait, [this, stinger](engine::Node*) { explodePlayer(false, stinger); });
}

void VornWeapons::noTargetWeapon(LivePlayer* shooter, int code)
{
    if (!shooter || !shooter->getSprite()) {
        return;
    }
    switch (code) {
    case VornHUD::kWeaponNuke:
        playEffect("nuke.wav");
        reportKill(shooter, nullptr, VornHUD::kWeaponNuke);
        world_.runNukeEffects();
        for (LivePlayer* racer : world_.getRacers()) {
            // The shooter is spared, and the local car is left out because explodePlayer handles
            // it after the loop with its own rules.
            if (racer != shooter && !isLocal(racer)) {
                explodeGhost(racer, false, false);
            }
        }
        explodePlayer(false, false);
        break;
    case VornHUD::kWeaponBubbleShield:
        raiseGhostShield(shooter, false);
        reportKill(shooter, nullptr, VornHUD::kWeaponBubbleShield);
        break;
    case VornHUD::kWeaponSuperShield:
        raiseGhostShield(shooter, true);
        reportKill(shooter, nullptr, VornHUD::kWeaponSuperShield);
        break;
    case VornHUD::kWeaponMine: world_.dropMine(false, shooter); break;
    default: break;
    }
}

void VornWeapons::raiseGhostShield(LivePlayer* shooter, bool super)
{
    if (super) {
        shooter->setSuperShield(true);
    } else {
        shooter->setActiveShield(true);
    }
    ShieldBubble::popIn(super ? shooter->getSuperBubble() : shooter->getGhostBubble());
    ShieldBubble::startTimer(shooter->getSprite(), super ? WeaponRules::kSuperTimerTag : WeaponRules::kBubbleTimerTag,
                             super ? WeaponRules::kSuperSeconds : WeaponRules::kBubbleSeconds,
                             [this, sprite = shooter->getSprite(), super] {
                                 LivePlayer* racer = racerWithSprite(sprite);
                                 if (!racer) {
                                     engine::log("NULL TARGET IN REMOVE SHIELD");
                                     return;
                                 }
                                 if (super) {
                                     racer->setSuperShield(false);
                                 } else {
                                     racer->setActiveShield(false);
                                 }
                                 ShieldBubble::popOut(super ? racer->getSuperBubble() : racer->getGhostBubble());
                             });
}

// Impacts

void VornWeapons::missleImpact(engine::Node* projectile, int targetID)
{
    LivePlayer* racer = racerWithID(targetID);
    // A racer who has left counts as not deflecting.
    WeaponProjectile::impact(projectile, racer && WeaponRules::deflects(racer, racer->getIsStingerTarget()));
}

void VornWeapons::missleImpactForce(engine::Node* projectile, bool stinger)
{
    // The shot type is passed in directly here, so the racer's stinger flag is not involved.
    WeaponProjectile::impact(projectile, WeaponRules::deflects(world_.getLocalRacer(), stinger));
}

void VornWeapons::missleImpactOnSprite(engine::Node* sprite, bool stinger)
{
    LivePlayer* racer = racerWithSprite(sprite);
    if (!racer) {
        engine::log("NULL TARGET IN WEAPON IMPACT!");
        return;
    }
    explodeGhost(racer, false, stinger);
}

void VornWeapons::explodePlayer(bool nuked, bool stinger)
{
    // The local racer's state, the dead engine and invincibility decide together. A deflected hit
    // makes a sound, an ignored one passes silently, and only a knock-out goes on below.
    switch (WeaponRules::localHit(world_.getLocalRacer(), world_.isEngineKilled(), world_.isCarInvincible(), stinger)) {
    case WeaponRules::Hit::Deflected: playEffect("deflect.wav"); return;
    case WeaponRules::Hit::Ignored: return;
    case WeaponRules::Hit::KnockedOut: break;
    }
    // A nuked car skips its own blast and sound but is still knocked out.
    if (!nuked) {
        runExplosion(world_.getChassisPosition());
        playEffect("explosion.wav");
    }
    world_.knockOutCar(nuked);
    KnockoutTimeline::run(world_.getVehicleNode(), world_.getVehicleParts(), [this] { world_.resumeCarSpeed(); },
                          [this] { world_.resumeCarNormal(); });
}

void VornWeapons::explodeGhost(LivePlayer* racer, bool nuked, bool stinger)
{
    // The sprite is required as well, because the recovery timeline runs on it and finds the racer
    // by it.
    if (!WeaponRules::knocksOutGhost(racer, stinger) || !racer->getSprite()) {
        return;
    }
    if (!nuked) {
        runExplosion(world_.getGhostBoardPosition(racer));
    }
    // Both flags are set before the timeline starts and are cleared separately in resumeGhost: the
    // engine with the speed step, invincibility with the other.
    racer->setVornEngineKilled(true);
    racer->setIsInvincible(true);
    world_.knockOutGhost(racer, nuked);
    engine::Node* sprite = racer->getSprite();
    KnockoutTimeline::run(sprite, world_.getGhostParts(racer), [this, sprite] { resumeGhost(sprite, true); },
                          [this, sprite] { resumeGhost(sprite, false); });
}

void VornWeapons::resumeGhost(engine::Node* sprite, bool speed)
{
    LivePlayer* racer = racerWithSprite(sprite);
    // The racer may have gone during the timeline, in which case there is nothing to restore.
    if (!racer) {
        engine::log("NULL TARGET IN WEAPON IMPACT!");
        return;
    }
    if (speed) {
        world_.resumeGhostSpeed(racer);
        racer->setVornEngineKilled(false);
    } else {
        racer->setIsInvincible(false);
    }
}

void VornWeapons::runExplosion(const engine::Point& point)
{
    engine::Node* layer = world_.getRaceLayer();
    engine::Sprite* blast = engine::Sprite::createWithSpriteFrameName("blank.png");
    // A missing layer or sprite costs only the picture; the knock-out in the caller continues.
    if (!layer || !blast) {
        return;
    }
    blast->setPosition(point);
    blast->setScale(kExplosionScale);
    layer->addChild(blast, kExplosionDepth);
    engine::Animation* animation = engine::Animation::create(world_.getExplosionFrames(), kExplosionFrameSeconds);
    blast->runAction(engine::Sequence::create(
        engine::Animate::create(animation),
        engine::CallFuncN::create([this](engine::Node* node) { world_.removeNodeNextFrame(node); })));
}

bool VornWeapons::showMissleLock()
{
    engine::Node* lock = world_.getMissileLock();
    // The warning needs at least one super in stock. On false, fireRemote adds no waiting time.
    if (!app() || app()->getSupers() < 1 || !lock) {
        return false;
    }
    // A second warning may arrive during the first, so the old run is stopped. Opacity and scale
    // are set again because a finished run leaves the sign faded out at scale 3; a full run takes
    // 1.5 s.
    lock->stopAllActions();
    playEffect("misslealert.wav");
    lock->setOpacity(255);
    lock->setScale(10);
    lock->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 3), engine::DelayTime::create(1),
                                             engine::FadeOut::create(0)));
    return true;
}

// Racers

void VornWeapons::reportKill(LivePlayer* attacker, LivePlayer* victim, int code)
{
    if (app() && app()->getHud()) {
        app()->getHud()->updateKill(nameOf(attacker), nameOf(victim), code);
    }
}

std::string VornWeapons::nameOf(LivePlayer* racer)
{
    // Null stands for the local racer, which is how local shots name their attacker. A null victim
    // resolves the same way.
    if (!racer) {
        racer = world_.getLocalRacer();
    }
    return racer ? racer->getFacebookName() : std::string();
}

LivePlayer* VornWeapons::racerWithID(int liveID)
{
    for (LivePlayer* racer : world_.getRacers()) {
        if (racer && racer->getLiveID() == liveID) {
            return racer;
        }
    }
    return nullptr;
}

LivePlayer* VornWeapons::racerWithSprite(engine::Node* sprite)
{
    for (LivePlayer* racer : world_.getRacers()) {
        // The sprite is tested too; otherwise a null argument would match the first racer without
        // a sprite.
        if (racer && sprite && racer->getSprite() == sprite) {
            return racer;
        }
    }
    return nullptr;
}

bool VornWeapons::isLocal(const LivePlayer* racer)
{
    const LivePlayer* local = world_.getLocalRacer();
    // Live IDs are compared, not pointers, so two objects for the same racer count as one. Without
    // a local racer the answer is false.
    return racer && local && racer->getLiveID() == local->getLiveID();
}

engine::Point VornWeapons::vehiclePosition()
{
    engine::Node* car = world_.getVehicleNode();
    // Without a car node, shots start from a default point.
    return car ? car->getPosition() : engine::Point();
}
