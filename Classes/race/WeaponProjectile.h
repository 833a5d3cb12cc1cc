#pragma once

#include <functional>

#include "engine/Types.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The flights of missiles and stingers on the race layer: launching the
// sprite, flying it ahead when nobody is there, homing it onto a target,
// bouncing it off a shield or removing it on impact, and its smoke trail.
class WeaponProjectile {
public:
    static constexpr const char* kMissileFrame = "missle.png";
    static constexpr const char* kStingerFrame = "stinger.png";
    static constexpr const char* kTrailFile = "missle.plist";
    static constexpr const char* kPinkTrailFile = "missle-p.plist";
    // A deflected projectile spins away for kDeflectSeconds, waits as long, and goes.
    static constexpr float kDeflectSpin = 720;
    static constexpr float kDeflectSeconds = 1;
    // A stinger first rises for a second: by (vx × 68, n × 100) points.
    static constexpr float kStingerRiseSeconds = 1;
    static constexpr float kStingerRiseX = 68;
    static constexpr float kStingerRiseY = 100;

    // A projectile sprite added to the race layer at a position (null when the
    // frame is missing or there is no layer).
    static engine::Sprite* launch(engine::Node* raceLayer, const char* frame, const engine::Point& at, int z = 0);
    // Flies to a point in kFlyAheadSeconds and leaves the race.
    static void flyAheadAndRemove(engine::Node* projectile, const engine::Point& to, float seconds);
    // Waits, homes onto the target in flightTime and then calls onArrival.
    static void homeIn(engine::Node* projectile, float wait, float flightTime, engine::Node* target,
                       std::function<void()> onArrival);
    // Deflected: spins away and leaves; otherwise it leaves at once.
    static void impact(engine::Node* projectile, bool deflected);
    static void deflect(engine::Node* projectile);
    // Hides the node and takes it off the race layer with clean-up.
    static void removeFromGame(engine::Node* projectile);
    // A stinger's rise before it homes in.
    static void riseStinger(engine::Node* stinger, float headVelocityX, int number, std::function<void()> then);
    // The endless smoke trail as a child of the sprite; null when the preset is missing.
    static engine::ParticleSystem* attachTrail(engine::Node* projectile, bool pink);
};
