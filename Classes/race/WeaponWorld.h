#pragma once

#include <vector>

#include "engine/Types.h"

class LivePlayer;

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// What the weapons need of the race, the local car and the live racers. The
// vehicle answers it: the weapons decide who is hit and when, the vehicle
// moves its bodies and the live manager finds and tells the racers.
class WeaponWorld {
public:
    virtual ~WeaponWorld() = default;

    // The race layer the projectiles fly on, and a node to take off it next frame.
    virtual engine::Node* getRaceLayer() = 0;
    virtual void removeNodeNextFrame(engine::Node* node) = 0;
    // The local car: its node (shots at it home onto it), its head's x
    // velocity, its chassis node's position, its parts that blink when hit.
    virtual engine::Node* getVehicleNode() = 0;
    virtual float getHeadVelocityX() const = 0;
    virtual engine::Point getChassisPosition() const = 0;
    virtual std::vector<engine::Node*> getVehicleParts() = 0;
    virtual engine::Node* getShieldBubble() = 0;
    virtual engine::Node* getSuperBubble() = 0;
    virtual engine::Node* getMissileLock() = 0;
    virtual const std::vector<engine::SpriteFrame*>& getExplosionFrames() const = 0;
    // The knock-out flags of the local car.
    virtual bool isEngineKilled() const = 0;
    virtual bool isCarInvincible() const = 0;
    // Stops the car (saving its velocity, setting both flags) / gives the
    // velocity back (engine on) / ends its immunity.
    virtual void knockOutCar(bool nuked) = 0;
    virtual void resumeCarSpeed() = 0;
    virtual void resumeCarNormal() = 0;
    // The same for a ghost's bodies; its flags are set by the weapons.
    virtual void knockOutGhost(LivePlayer* racer, bool nuked) = 0;
    virtual void resumeGhostSpeed(LivePlayer* racer) = 0;
    virtual engine::Point getGhostBoardPosition(LivePlayer* racer) const = 0;
    // The ghost parts that blink when hit.
    virtual std::vector<engine::Node*> getGhostParts(LivePlayer* racer) = 0;
    // Shake, whiteout and nuke effect; the shake ends after a second.
    virtual void runNukeEffects() = 0;
    // Drops a mine behind a car: the local one (owner null) or a racer's ghost.
    virtual void dropMine(bool isPlayers, LivePlayer* owner) = 0;

    // Racers.
    virtual LivePlayer* getLocalRacer() = 0;
    virtual std::vector<LivePlayer*> getRacers() = 0;
    virtual LivePlayer* getRacerAheadOfMe() = 0;
    virtual std::vector<LivePlayer*> getRacersAheadOfMe() = 0;
    virtual LivePlayer* getRacerAheadOf(LivePlayer* racer) = 0;
    virtual std::vector<LivePlayer*> getRacersAheadOf(LivePlayer* racer) = 0;
    // Tells the other racers.
    virtual void publishMissile(LivePlayer* target, bool stinger) = 0;
    virtual void publishWeapon(int code) = 0;
};
