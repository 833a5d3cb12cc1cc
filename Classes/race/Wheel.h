#pragma once

#include "Classes/race/BodyNode.h"
#include "Classes/race/ContactTable.h"
#include "engine/Types.h"

class LivePlayer;

namespace engine {
class Sprite;
}

// A car's wheel. Like a car part it reports the world objects it touches;
// it is on the ground when its last walk met a fixture of the terrain (a
// body without a node; sensors never count).
class Wheel : public BodyNode {
public:
    static constexpr int kUpdatePriority = 0;
    static constexpr int kSpinTag = 44;

    static Wheel* wheelWithBody(b2Body* body, GameNode* game);

    bool initWithBody(b2Body* body, GameNode* game) override;
    void beginContact(b2Contact* contact) override;
    void endContact(b2Contact* contact) override;
    void update(float dt) override;

    virtual bool touchingGround() const { return contacts_.count() >= 1 && onGround_; }
    virtual engine::Point currentContactPoint() const;
    virtual void updateCollisions();

    virtual float getGameTime() const { return gameTime_; }
    virtual void setGameTime(float seconds) { gameTime_ = seconds; }
    virtual engine::Sprite* getWheelSprite() const { return wheelSprite_; }
    virtual void setWheelSprite(engine::Sprite* sprite) { wheelSprite_ = sprite; }
    virtual bool getIsGhost() const { return isGhost_; }
    virtual void setIsGhost(bool ghost) { isGhost_ = ghost; }
    virtual LivePlayer* getGhostPlayer() const { return ghostPlayer_; }
    virtual void setGhostPlayer(LivePlayer* player) { ghostPlayer_ = player; }
    // Turns the wheel picture once every 0.5 s while on.
    void spin(bool on);

    float getLastGroundTime() const { return lastGroundTime_; }
    const ContactTable& getContacts() const { return contacts_; }

private:
    ContactTable contacts_;
    float gameTime_ = 0;
    float allTime_ = 0;
    bool isGhost_ = false;
    LivePlayer* ghostPlayer_ = nullptr;
    engine::Sprite* wheelSprite_ = nullptr;
    bool onGround_ = false;
    float lastGroundTime_ = 0;
    bool spinning_ = false;
};
