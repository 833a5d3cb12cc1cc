#pragma once

#include <memory>
#include <vector>

#include "Classes/race/Hero.h"
#include "Classes/race/VornCarBodies.h"
#include "Classes/race/VornDriveRules.h"
#include "Classes/race/WeaponWorld.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

class b2WheelJoint;
class HeroPart;
class LivePlayer;
class RaceSync;
class VornWeapons;
class Wheel;

namespace engine {
class Sprite;
class SpriteFrame;
}

// The player's car, built around the driver's head (the track's start
// body): chassis, two sprung wheels, torso, and in a live race the ghost
// cars of the opponents. It drives itself on the ground; button 1 adds
// downforce, button 0 fires the held weapon, tilt turns it; it rights
// itself, recovers when stuck, stiffens its springs high up and before the
// start, and brakes after the finish.
class HeroVorn : public Hero, public WeaponWorld {
public:
    static constexpr int kCarCount = 19;
    static constexpr int kWheelSizeCount = 20;
    static constexpr float kSpringFrequency = 3.25f;
    static constexpr float kHeadLift = 2;
    static constexpr float kGroundHeightLimit = 20;
    static constexpr float kGhostSpringHz = 25;
    static constexpr float kFollowLosersDelay = 0.5f;
    static constexpr float kWatchingMessageSeconds = 4;

    // Per-car tables, by car id (wheelSizeDiffs by wheel id).
    static const float chassisDiffs[kCarCount];
    static const float wheelDiffs[kCarCount];
    static const float driverXDiff[kCarCount];
    static const float driverYAnchor[kCarCount];
    static const float carHeights[kCarCount];
    static const float wheelSpriteXCorrections[kCarCount];
    static const float wheelSpriteYCorrections[kCarCount];
    static const float frontWheelSpriteXCorrections[kCarCount];
    static const float driverSpriteCorrections[kCarCount];
    static const float driverYSpriteCorrections[kCarCount];
    static const float wheelSizeDiffs[kWheelSizeCount];

    static HeroVorn* heroWithBody(b2Body* body, GameNode* game);
    HeroVorn();
    ~HeroVorn() override;

    bool initWithBody(b2Body* body, GameNode* game) override;
    // In a live race the car's race synchronisation starts when the race scene enters.
    void onEnter() override;
    void liveData(const std::string& text) override;
    RaceSync* getRaceSync() const { return sync_.get(); }
    // Builds one car around a head position; answers the head body (null on failure).
    b2Body* addVornRG(b2Body* head, bool isGhost, LivePlayer* player, float wheelSizeDiff, float wheelDiff,
                      float chassisDiff, int car, int wheel);
    // The pictures of one car from its racer (null: the local player).
    void updateVornSkins(LivePlayer* player);

    void readJoystick() override;
    void jump(bool gas, int type) override;
    void applyGravityForce(LivePlayer* player);
    void didAccelerate(const engine::Acceleration& acceleration) override;
    void updateCollisions() override;
    virtual void checkCombos();
    void moveHeroUp();
    bool touchingGround() override;
    virtual bool headTouchingGround();
    void stopSounds() override;
    void killEngine() { engineKilled_ = true; }
    // The race starts for this car: soft springs, thrust on.
    void doStart();
    // The goal line was crossed: the race records the win.
    void finishWin();
    // Half a second after a win the car starts watching the others.
    void onGameOver(bool won) override;
    void followLosers();
    b2Body* getChassisBody() const override { return cars_.chassis; }
    // The race's weapons: the car's own unless another set is given; they
    // knock the car or a ghost out when a mine goes off.
    void setWeapons(VornWeapons* weapons) { weapons_ = weapons; }
    VornWeapons* getWeapons() const { return weapons_; }
    void hitMine();
    void ghostHitMine(LivePlayer* player);
    // A ghost touched a mystery box (bot races only).
    void botLoadWeapon(LivePlayer* player);

    void runDirtEmitter();
    void runGravityEmitters();
    void runBurnParticles();

    virtual bool getThrustEnabled() const { return thrustEnabled_; }
    virtual void setThrustEnabled(bool enabled) { thrustEnabled_ = enabled; }
    virtual bool getIsInvincible() const { return isInvincible_; }
    virtual void setIsInvincible(bool invincible) { isInvincible_ = invincible; }
    virtual bool getInCrash() const { return inCrash_; }
    virtual void setInCrash(bool crash) { inCrash_ = crash; }
    virtual b2Body* getVornBody() const { return cars_.chassis; }
    bool getEngineKilled() const { return engineKilled_; }
    float getSpringFrequency() const { return springFrequency_; }
    b2WheelJoint* getSpring1() const { return cars_.rearSpring; }
    b2WheelJoint* getSpring2() const { return cars_.frontSpring; }
    Wheel* getWheel1() const { return wheel1_; }
    Wheel* getWheel2() const { return wheel2_; }
    HeroPart* getBoardPart() const { return boardPart_; }
    HeroPart* getTorsoPart() const { return torsoPart_; }
    const VornCarBodies& getCarBodies() const { return cars_; }
    const VornDriveRules* getDriveRules() const { return rules_.get(); }
    bool isDownforceActive() const { return gravityActive_; }
    size_t getExplosionFrameCount() const { return explosionFrames_.size(); }

    // What the weapons ask of the race and the car.
    engine::Node* getRaceLayer() override;
    void removeNodeNextFrame(engine::Node* node) override;
    engine::Node* getVehicleNode() override { return this; }
    float getHeadVelocityX() const override;
    engine::Point getChassisPosition() const override;
    std::vector<engine::Node*> getVehicleParts() override;
    engine::Node* getShieldBubble() override;
    engine::Node* getSuperBubble() override;
    engine::Node* getMissileLock() override;
    const std::vector<engine::SpriteFrame*>& getExplosionFrames() const override { return explosionFramePointers_; }
    bool isEngineKilled() const override { return engineKilled_; }
    bool isCarInvincible() const override { return isInvincible_; }
    void knockOutCar(bool nuked) override;
    void resumeCarSpeed() override;
    void resumeCarNormal() override;
    void knockOutGhost(LivePlayer* racer, bool nuked) override;
    void resumeGhostSpeed(LivePlayer* racer) override;
    engine::Point getGhostBoardPosition(LivePlayer* racer) const override;
    std::vector<engine::Node*> getGhostParts(LivePlayer* racer) override;
    void runNukeEffects() override;
    void dropMine(bool isPlayers, LivePlayer* owner) override;
    LivePlayer* getLocalRacer() override;
    std::vector<LivePlayer*> getRacers() override;
    LivePlayer* getRacerAheadOfMe() override;
    std::vector<LivePlayer*> getRacersAheadOfMe() override;
    LivePlayer* getRacerAheadOf(LivePlayer* racer) override;
    std::vector<LivePlayer*> getRacersAheadOf(LivePlayer* racer) override;
    void publishMissile(LivePlayer* target, bool stinger) override;
    void publishWeapon(int code) override;

    // Stats of the drive rules for a car and wheel (bonus levels of cars 17 and 18 included).
    static VornDriveRules::Stats statsFor(int car, int wheel);
    static int validCar(int car);
    static int validWheel(int wheel);

private:
    void buildExplosionFrames();
    void addLocalSprites(int car);
    void buildGhost(LivePlayer* player);
    // The exhaust flame, dirt, downforce glow and nuke flame of one car, on
    // the race layer and stopped.
    struct FileEmitters {
        InfiniteParticles* angledBurn = nullptr;
        InfiniteParticles* dirt = nullptr;
        InfiniteParticles* backWheel = nullptr;
        InfiniteParticles* nuke = nullptr;
    };
    FileEmitters addFileEmitters(int fire, bool snowDirt);
    void addEmitters(int fire, unsigned level);
    static void burnBlack(engine::Node* torso, engine::ParticleSystem* flame);
    static std::vector<b2Body*> ghostBodies(const LivePlayer& racer);
    void placeEffects();
    void groundFrame();
    void airFrame();
    void buttonsFrame(bool gas, int type);
    void releaseDownforce();
    void syncRecoveryClocks(bool toRules);
    void playLoop(unsigned& handle, bool& playing, const char* name, float pitch, float gain);
    void stopLoop(unsigned& handle, bool& playing);
    void setWorldGravity(float y);

    VornCarBodies cars_;
    std::unique_ptr<RaceSync> sync_;
    std::unique_ptr<VornWeapons> ownWeapons_;
    VornWeapons* weapons_ = nullptr;
    engine::Point savedVelocity_;
    std::unique_ptr<VornDriveRules> rules_;
    bool thrustEnabled_ = false;
    bool isInvincible_ = false;
    bool inCrash_ = false;
    bool engineKilled_ = false;
    bool liveRace_ = false;
    bool gravityActive_ = false;
    float springFrequency_ = kSpringFrequency;
    float groundStartTime_ = -1;
    float lastOuchTime_ = 0;
    unsigned idleSound_ = 0;
    unsigned revSound_ = 0;
    unsigned rocketSound_ = 0;
    bool playingIdle_ = false;
    bool playingRev_ = false;
    bool playingRocket_ = false;
    int myLiveId_ = 0;
    Wheel* wheel1_ = nullptr;
    Wheel* wheel2_ = nullptr;
    HeroPart* boardPart_ = nullptr;
    HeroPart* torsoPart_ = nullptr;
    engine::Sprite* shieldBubble_ = nullptr;
    engine::Sprite* superBubble_ = nullptr;
    engine::Sprite* missileLock_ = nullptr;
    std::vector<engine::RefPtr<engine::SpriteFrame>> explosionFrames_;
    std::vector<engine::SpriteFrame*> explosionFramePointers_;
};
