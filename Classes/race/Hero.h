#pragma once

#include "Classes/race/BodyNode.h"
#include "Classes/race/ContactTable.h"
#include "engine/AccelerometerDelegate.h"
#include "engine/Types.h"

#include <string>

class b2Body;
class b2World;
class JoystickTouch;
class InfiniteParticles;

namespace engine {
class ParticleSystem;
}

// The generic vehicle node. Its own body is the driver's head, whose
// contacts it keeps in a contact table and reports once a frame to the world
// objects it touches; the chassis is the body the driving pushes. It keeps
// the race clock (racing frames only) and the running clock (every frame),
// owns the effect emitters placed on the race layer and listens to tilt
// while it is in the running scene. The car itself (HeroVorn) fills in the
// driving.
class Hero : public BodyNode, public engine::AccelerometerDelegate {
public:
    // Update priority: before the race scene's (-1).
    static constexpr int kUpdatePriority = -10;

    Hero() = default;
    ~Hero() override;

    bool initWithBody(b2Body* body, GameNode* game) override;
    void beginContact(b2Contact* contact) override;
    void endContact(b2Contact* contact) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onAcceleration(const engine::Acceleration& acceleration) override;

    // The head's table has a contact and its last walk met the terrain.
    virtual bool touchingGround();
    virtual engine::Point currentContactPoint() const;
    virtual bool inInstantBoostNow() const { return false; }
    virtual void readJoystick() {}
    // Moves the emitters to the node, then reports the head's contacts.
    virtual void updateCollisions();
    // Race seconds since the head last touched the terrain.
    virtual float airTime();
    virtual void jump(bool gas, int type) {}
    virtual void fire(bool on, int type) {}
    virtual void onGameOver(bool won) {}
    virtual void stopSounds() {}
    // Moves the head to a point (points), level.
    virtual void teleportTo(const engine::Point& point);
    virtual void runRingParticles(const engine::Point& point);
    virtual void runBoostParticles(bool big);
    virtual void runCloudParticles();
    virtual void runFlorishParticles();
    virtual void didAccelerate(const engine::Acceleration& acceleration) {}
    // The body the driving pushes and the camera reads the speed from.
    virtual b2Body* getChassisBody() const { return getBody(); }
    // A position message of an opponent, received during a live race.
    virtual void liveData(const std::string& text) {}

    virtual float getGameTime() const { return gameTime_; }
    virtual void setGameTime(float seconds) { gameTime_ = seconds; }
    float getElapsedTime() const { return elapsedTime_; }
    // Seconds since the race began, still running after the finish or a
    // give-up: the clock that times the other racers on this client.
    float getRaceClock() const { return raceClock_; }
    virtual engine::ParticleSystem* getRingEmitter() const { return ringEmitter_; }
    virtual void setRingEmitter(engine::ParticleSystem* emitter) { ringEmitter_ = emitter; }
    virtual engine::ParticleSystem* getBoostEmitter() const { return boostEmitter_; }
    virtual void setBoostEmitter(engine::ParticleSystem* emitter) { boostEmitter_ = emitter; }
    virtual engine::ParticleSystem* getSmokeEmitter() const { return smokeEmitter_; }
    virtual void setSmokeEmitter(engine::ParticleSystem* emitter) { smokeEmitter_ = emitter; }
    virtual engine::ParticleSystem* getCloudEmitter() const { return cloudEmitter_; }
    virtual void setCloudEmitter(engine::ParticleSystem* emitter) { cloudEmitter_ = emitter; }
    virtual engine::ParticleSystem* getBurnEmitter() const { return burnEmitter_; }
    virtual void setBurnEmitter(engine::ParticleSystem* emitter) { burnEmitter_ = emitter; }
    virtual engine::ParticleSystem* getAngledBurnEmitter() const { return angledBurnEmitter_; }
    virtual void setAngledBurnEmitter(engine::ParticleSystem* emitter) { angledBurnEmitter_ = emitter; }
    // No snow trail is made: stays null unless set.
    virtual engine::ParticleSystem* getSnowTrailEmitter() const { return snowTrailEmitter_; }
    virtual void setSnowTrailEmitter(engine::ParticleSystem* emitter) { snowTrailEmitter_ = emitter; }
    virtual engine::ParticleSystem* getFlorishEmitter() const { return florishEmitter_; }
    virtual void setFlorishEmitter(engine::ParticleSystem* emitter) { florishEmitter_ = emitter; }
    virtual engine::ParticleSystem* getDirtEmitter() const { return dirtEmitter_; }
    virtual void setDirtEmitter(engine::ParticleSystem* emitter) { dirtEmitter_ = emitter; }
    virtual engine::ParticleSystem* getBackWheelEmitter() const { return backWheelEmitter_; }
    virtual void setBackWheelEmitter(engine::ParticleSystem* emitter) { backWheelEmitter_ = emitter; }
    virtual engine::ParticleSystem* getNukeEmitter() const { return nukeEmitter_; }
    virtual void setNukeEmitter(engine::ParticleSystem* emitter) { nukeEmitter_ = emitter; }
    virtual engine::ParticleSystem* getGalaxyEmitter() const { return galaxyEmitter_; }
    virtual void setGalaxyEmitter(engine::ParticleSystem* emitter) { galaxyEmitter_ = emitter; }
    virtual JoystickTouch* getJoystick() const { return joystick_; }
    virtual void setJoystick(JoystickTouch* joystick) { joystick_ = joystick; }
    virtual bool getIsJumping() const { return isJumping_; }
    virtual void setIsJumping(bool jumping) { isJumping_ = jumping; }
    virtual bool getIsFiring() const { return isFiring_; }
    virtual void setIsFiring(bool firing) { isFiring_ = firing; }
    virtual float getRollGravityHero() const { return rollGravityHero_; }
    virtual void setRollGravityHero(float gravity) { rollGravityHero_ = gravity; }
    virtual bool getDoLifesaver() const { return doLifesaver_; }
    virtual void setDoLifesaver(bool lifesaver) { doLifesaver_ = lifesaver; }

    const ContactTable& getContacts() const { return contacts_; }
    bool isRacing() const;
    // Runs an effect again: a running one starts its emission over, a
    // stopped one is reset. Nothing for a missing emitter.
    static void restartEmitter(engine::ParticleSystem* emitter);

protected:
    // An emitter from a particle file, placed on the race layer; null when
    // the file cannot be read.
    InfiniteParticles* addFileEmitter(const std::string& file, const engine::Point& source, float duration,
                                      int zOrder);
    b2World* getWorld() const { return world_; }

    float gameTime_ = 0;
    float elapsedTime_ = 0;
    float raceClock_ = 0;
    b2World* world_ = nullptr;
    JoystickTouch* joystick_ = nullptr;
    engine::ParticleSystem* boostEmitter_ = nullptr;
    engine::ParticleSystem* ringEmitter_ = nullptr;
    engine::ParticleSystem* smokeEmitter_ = nullptr;
    engine::ParticleSystem* cloudEmitter_ = nullptr;
    engine::ParticleSystem* burnEmitter_ = nullptr;
    engine::ParticleSystem* florishEmitter_ = nullptr;
    engine::ParticleSystem* galaxyEmitter_ = nullptr;
    engine::ParticleSystem* angledBurnEmitter_ = nullptr;
    engine::ParticleSystem* dirtEmitter_ = nullptr;
    engine::ParticleSystem* backWheelEmitter_ = nullptr;
    engine::ParticleSystem* nukeEmitter_ = nullptr;
    engine::ParticleSystem* snowTrailEmitter_ = nullptr;
    bool isJumping_ = false;
    bool isFiring_ = false;
    float rollGravityHero_ = 0;
    bool doLifesaver_ = false;

private:
    void addPresetEmitters();
    void moveEmittersToNode();

    ContactTable contacts_;
    bool groundFlag_ = false;
    float lastGroundTime_ = 0;
};
