#pragma once

#include "Classes/race/BodyNode.h"
#include "Classes/race/ContactTable.h"
#include "engine/Types.h"

class LivePlayer;

// A physics part of a car (chassis, torso, a ghost's head) or a bridge
// plank. It keeps its body's contacts and, in every racing or finished
// frame, tells each world object it touches that the local car (or the
// ghost's racer) touched it. A bridge plank is not a part of any car: it
// keeps its contacts but reports them to nothing, so a mine or pickup resting
// on it is not touched by the car.
class HeroPart : public BodyNode {
public:
    static constexpr int kUpdatePriority = 0;

    static HeroPart* partWithBody(b2Body* body, GameNode* game);

    bool initWithBody(b2Body* body, GameNode* game) override;
    void beginContact(b2Contact* contact) override;
    void endContact(b2Contact* contact) override;
    void update(float dt) override;

    virtual bool touchingGround() const { return contacts_.count() >= 1; }
    virtual engine::Point currentContactPoint() const;
    virtual void updateCollisions();

    virtual float getGameTime() const { return gameTime_; }
    virtual void setGameTime(float seconds) { gameTime_ = seconds; }
    virtual bool getIsGhost() const { return isGhost_; }
    virtual void setIsGhost(bool ghost) { isGhost_ = ghost; }
    virtual LivePlayer* getGhostPlayer() const { return ghostPlayer_; }
    virtual void setGhostPlayer(LivePlayer* player) { ghostPlayer_ = player; }
    bool getIsBridgePlank() const { return isBridgePlank_; }
    void setIsBridgePlank(bool plank) { isBridgePlank_ = plank; }
    float getAllTime() const { return allTime_; }
    const ContactTable& getContacts() const { return contacts_; }

    // Whether a race counts as running for the parts (racing or finished).
    static bool partsReport(const GameNode* game);

private:
    void report(BodyNode* node);

    ContactTable contacts_;
    float gameTime_ = 0;
    float allTime_ = 0;
    bool isGhost_ = false;
    bool isBridgePlank_ = false;
    LivePlayer* ghostPlayer_ = nullptr;
};
