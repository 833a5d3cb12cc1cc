/*
 * Builds the flights of projectile sprites out of engine action sequences, so nothing here is
 * ticked by hand. A sprite comes from launch(), may get a trail, and is then given one flight:
 * straight ahead, homing, or a rise followed by a callback. The straight flight removes its sprite
 * itself, while the homing one ends in the caller's callback, which has to finish the job, for
 * instance through impact(). No state is kept between calls; a sprite's progress lives in its
 * running actions.
 */
#include "Classes/race/WeaponProjectile.h"

#include <utility>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/InfiniteParticles.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/race/HomingMove.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

float tabletScale()
{
    // Without an application object the scale falls back to 1, so offsets stay in plain points.
    GameApplication* app = GameApplication::sharedApplication();
    return app ? app->getTabletScale() : 1;
}

// Leaves the race at the end of the sequence that calls it.
engine::CallFunc* removal(engine::Node* projectile)
{
    // The lambda holds a bare pointer. Both sequences that use it run on that same node, so the
    // callback fires from the node it removes.
    return engine::CallFunc::create([projectile] { WeaponProjectile::removeFromGame(projectile); });
}

}  // namespace

engine::Sprite* WeaponProjectile::launch(engine::Node* raceLayer, const char* frame, const engine::Point& at, int z)
{
    // Callers must expect null here, though the flight methods and attachTrail() accept a null
    // projectile and do nothing.
    if (!raceLayer || !engine::SpriteFrameCache::shared()->spriteFrameByName(frame)) {
        engine::log("Missing projectile frame %s", frame);
        return nullptr;
    }
    engine::Sprite* projectile = engine::Sprite::createWithSpriteFrameName(frame);
    projectile->setPosition(at);
    raceLayer->addChild(projectile, z);
    return projectile;
}

void WeaponProjectile::flyAheadAndRemove(engine::Node* projectile, const engine::Point& to, float seconds)
{
    if (!projectile) {
        return;
    }
    projectile->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, to), removal(projectile)));
}

void WeaponProjectile::homeIn(engine::Node* projectile, float wait, float flightTime, engine::Node* target,
                              std::function<void()> onArrival)
{
    if (!projectile) {
        return;
    }
    // With a wait of 0.5 and a flight of 2, onArrival runs about 2.5 s after this call. The sprite
    // is still on the layer then. For a null projectile onArrival is not called at all.
    projectile->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                                   HomingMove::actionWithDuration(flightTime, target),
                                                   engine::CallFunc::create(std::move(onArrival))));
}

void WeaponProjectile::impact(engine::Node* projectile, bool deflected)
{
    if (deflected) {
        deflect(projectile);
    } else {
        removeFromGame(projectile);
    }
}

void WeaponProjectile::deflect(engine::Node* projectile)
{
    if (!projectile) {
        return;
    }
    // Ends any flight still running first, since its movement would compete with the bounce and
    // its final callback could still fire.
    projectile->stopAllActions();
    // Spin and move run together for 1 s, then the delay holds the sprite for another second, so
    // removal comes 2 s after the hit.
    projectile->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(kDeflectSeconds, kDeflectSpin),
                              engine::MoveBy::create(kDeflectSeconds, engine::Point(2000, 2000))),
        engine::DelayTime::create(kDeflectSeconds), removal(projectile)));
}

void WeaponProjectile::removeFromGame(engine::Node* projectile)
{
    if (!projectile) {
        return;
    }
    projectile->setVisible(false);
    projectile->removeFromParentAndCleanup(true);
}

void WeaponProjectile::riseStinger(engine::Node* stinger, float headVelocityX, int number, std::function<void()> then)
{
    if (!stinger) {
        return;
    }
    // The number sets the height, which fans a volley out: at a head velocity of 10, stinger 2
    // rises by (680, 200) and stinger 3 by (680, 300).
    const engine::Point rise(headVelocityX * kStingerRiseX, number * kStingerRiseY);
    stinger->runAction(engine::Sequence::create(engine::MoveBy::create(kStingerRiseSeconds, rise),
                                                engine::CallFunc::create(std::move(then))));
}

engine::ParticleSystem* WeaponProjectile::attachTrail(engine::Node* projectile, bool pink)
{
    if (!projectile) {
        return nullptr;
    }
    const char* file = pink ? kPinkTrailFile : kTrailFile;
    InfiniteParticles* trail = InfiniteParticles::particleWithFile(file);
    if (!trail) {
        engine::log("Missing particle file %s", file);
        return nullptr;
    }
    const float s = tabletScale();
    projectile->setAnchorPoint(engine::Point(0.5f, 0.5f));
    trail->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The source offset grows with the tablet scale: at scale 2 it is (10, 60).
    trail->setSourcePosition(engine::Point(5 * s, 30 * s));
    trail->setPosition(engine::Point(0, 0));
    trail->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    trail->setDuration(engine::ParticleSystem::kDurationInfinity);
    trail->resetSystem();
    VornHUD::doubleEmitter(trail);
    projectile->addChild(trail);
    return trail;
}
