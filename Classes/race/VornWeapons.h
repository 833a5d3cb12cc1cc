#pragma once

#include <string>

#include "engine/Types.h"

class LivePlayer;
class WeaponWorld;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The six weapons of a race, fired by the local car and replayed for the
// other racers: missiles and stingers home onto the racer ahead, the nuke
// hits everybody else, mines are dropped behind, the bubble and the super
// shield deflect hits. A hit stops a car for 2 s and leaves it immune for
// 2 s more. Racers are found again by live id or by sprite when a flight
// ends, so a racer who left meanwhile is simply not hit.
class VornWeapons {
public:
    static constexpr float kNukeDelay = 0.5f;
    static constexpr float kStingerDelay = 1;
    // A stinger's hit lands this long after it arrives.
    static constexpr float kStingerArrivalExtra = 0.2f;
    static constexpr unsigned kStingersPerVolley = 3;
    static constexpr int kExplosionDepth = 10;
    static constexpr float kExplosionScale = 7;
    static constexpr float kExplosionFrameSeconds = 0.028846154f;

    explicit VornWeapons(WeaponWorld& world);

    // The held weapon fired with button 0: 1 missile, 2 nuke, 3 bubble, 4 mine.
    void fireHeldWeapon(int code);
    void fireMissile();
    void fireNuke();
    void fireMine();
    void fireBubbleShield();
    // False while the car is knocked out.
    bool fireSuper();
    void fireStingers();

    // Replays of the other racers' shots.
    void missleKill(LivePlayer* shooter);
    void stingerKill(LivePlayer* shooter);
    void noTargetWeapon(LivePlayer* shooter, int code);

    // Hits.
    void explodePlayer(bool nuked = false, bool stinger = false);
    void hitMine() { explodePlayer(); }
    void explodePlayerStinger() { explodePlayer(false, true); }
    void explodeGhost(LivePlayer* racer, bool nuked = false, bool stinger = false);
    void ghostHitMine(LivePlayer* racer) { explodeGhost(racer); }
    void doLocalNuke();
    void runExplosion(const engine::Point& point);
    // The lock warning, shown only to a player who owns a super shield.
    bool showMissleLock();

    int getStingerNumber() const { return stingerNumber_; }

private:
    void fireStinger(LivePlayer* target, const engine::Point& from);
    void fireRemote(LivePlayer* shooter, LivePlayer* target, bool stinger);
    void homeOntoGhost(engine::Sprite* projectile, LivePlayer* target, float flight, bool stinger, bool withSound);
    void hitSpriteLater(engine::Node* sprite, float delay, bool stinger);
    void raiseGhostShield(LivePlayer* shooter, bool super);
    void lowerLocalShield(bool super);
    void missleImpact(engine::Node* projectile, int targetID);
    void missleImpactForce(engine::Node* projectile, bool stinger);
    void missleImpactOnSprite(engine::Node* sprite, bool stinger);
    void resumeGhost(engine::Node* sprite, bool speed);
    void reportKill(LivePlayer* attacker, LivePlayer* victim, int code);
    std::string nameOf(LivePlayer* racer);
    LivePlayer* racerWithID(int liveID);
    LivePlayer* racerWithSprite(engine::Node* sprite);
    bool isLocal(const LivePlayer* racer);
    engine::Point vehiclePosition();

    WeaponWorld& world_;
    int stingerNumber_ = 0;
};
