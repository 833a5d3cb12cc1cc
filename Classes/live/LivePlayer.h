#pragma once

#include <box2d/box2d.h>

#include <sstream>
#include <string>

#include "Classes/app/GameProperty.h"
#include "engine/Types.h"

namespace engine {
class Sprite;
class LabelBMFont;
}  // namespace engine

class Wheel;
class HeroPart;
class InfiniteParticles;

// The record of one racer of a live or bot race: a remote player, a bot or
// the local player. Identity and looks come from the racer's join message;
// the rest is the latest network sample, the finish times and the ghost
// vehicle the local race builds for it. Only the live manager creates and
// deletes records.
class LivePlayer {
public:
    static constexpr float kDisconnectedTime = 1001.0f;
    // Finish times above this are codes (gave up, disconnected), not race times.
    static constexpr float kNotFinishedAbove = 800.0f;
    static constexpr float kGroundHeight = 20.0f;

    static LivePlayer* livePlayer(int liveID, const std::string& name, int driver, int car, int wheel,
                                  int fire, int ranking, const std::string& uniqueID);
    static LivePlayer* livePlayer(int liveID, const std::string& name, int ranking);

    virtual ~LivePlayer();

    LivePlayer(const LivePlayer&) = delete;
    LivePlayer& operator=(const LivePlayer&) = delete;

    // Running average over about twenty samples.
    void calculateAverageLatency(float sample);
    // Copies the ghost's x into LocalPlayerXPos when the ghost exists.
    void updateXPosition();
    float getXPosition() const { return m_LocalPlayerXPos; }
    void disconnected() { m_FinishTime = kDisconnectedTime; }
    // Whether the body is one of the ghost's (chassis, wheels, torso, board).
    bool containsBody(const b2Body* body) const;
    // A wheel on the ground while the chassis is below kGroundHeight metres.
    bool touchingGround() const;
    // Run the ghost's exhaust flame, dirt and downforce glow again.
    void runBurnParticles();
    void runDirtEmitter();
    void runGravityEmitters();

    VORN_PROPERTY(engine::Sprite*, Sprite)
    VORN_PROPERTY(engine::Sprite*, GhostBubble)
    VORN_PROPERTY(engine::Sprite*, SuperBubble)
    VORN_PROPERTY(b2Body*, GhostBody)
    VORN_PROPERTY(Wheel*, Wheel1)
    VORN_PROPERTY(Wheel*, Wheel2)
    VORN_PROPERTY(b2WheelJoint*, Spring1)
    VORN_PROPERTY(b2WheelJoint*, Spring2)
    VORN_PROPERTY(HeroPart*, BoardSprite)
    VORN_PROPERTY(HeroPart*, TorsoSprite)
    VORN_PROPERTY(bool, ActiveShield)
    VORN_PROPERTY(bool, SuperShield)
    VORN_PROPERTY(engine::Sprite*, LeaderHeadSprite)
    VORN_PROPERTY(b2Vec2, PreviousVelocity)
    VORN_PROPERTY(float, LocalPlayerXPos)
    VORN_PROPERTY(double, PlayerLatency)
    VORN_PROPERTY(float, FinishTime)
    VORN_PROPERTY(float, LocalFinishTime)
    VORN_PROPERTY(float, LastUpdateTime)
    VORN_PROPERTY(int, LiveID)
    VORN_PROPERTY(int, PlayerRanking)
    VORN_PROPERTY(std::string, UniqueID)
    VORN_PROPERTY(std::string, FacebookName)
    VORN_PROPERTY(std::string, FullName)
    VORN_PROPERTY(bool, MyBot)
    VORN_PROPERTY(bool, IsStingerTarget)
    VORN_PROPERTY(engine::Point, LastVelocity)
    VORN_PROPERTY(engine::Point, LastPos)
    VORN_PROPERTY(float, lastGravity)
    VORN_PROPERTY(float, LastAngle)
    VORN_PROPERTY(float, LastAngularVelocity)
    VORN_PROPERTY(float, LastFrameUpdateTime)
    VORN_PROPERTY(engine::Point, LastFrameVelocity)
    VORN_PROPERTY(engine::Point, LastFramePos)
    VORN_PROPERTY(std::istringstream*, BotFile)
    VORN_PROPERTY(engine::LabelBMFont*, Txt)
    VORN_PROPERTY(int, DriverSkin)
    VORN_PROPERTY(int, CarSkin)
    VORN_PROPERTY(int, WheelSkin)
    VORN_PROPERTY(int, FireSkin)
    VORN_PROPERTY(int, VornKillDelay)
    VORN_PROPERTY(float, LastWeaponLoad)
    VORN_PROPERTY(float, WeaponWait)
    VORN_PROPERTY(float, TouchingGroundStartTime)
    VORN_PROPERTY(float, LastFuelPush)
    VORN_PROPERTY(float, LastImpulse)
    VORN_PROPERTY(float, TimeUpsideDown)
    VORN_PROPERTY(float, TimeVelocityZero)
    VORN_PROPERTY(float, LastGravityPush)
    VORN_PROPERTY(unsigned, DashSfx)
    VORN_PROPERTY(unsigned, IdleSFX)
    VORN_PROPERTY(unsigned, AccelSFX)
    VORN_PROPERTY(bool, PlayingAccel)
    VORN_PROPERTY(bool, PlayingDashSFX)
    VORN_PROPERTY(bool, VornEngineKilled)
    VORN_PROPERTY(bool, IsInvincible)
    VORN_PROPERTY(bool, GotNuke)
    VORN_PROPERTY(InfiniteParticles*, AngledBurnEmitter)
    VORN_PROPERTY(InfiniteParticles*, DirtEmitter)
    VORN_PROPERTY(InfiniteParticles*, BackWheelEmitter)
    VORN_PROPERTY(InfiniteParticles*, NukeEmitter)

private:
    LivePlayer(int liveID, const std::string& name);
};
