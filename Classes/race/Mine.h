#pragma once

#include "Classes/race/BodyNode.h"

class LivePlayer;

namespace engine {
class ParticleSystem;
}

// A mine dropped by a car's weapon. It goes off against any car but its
// owner; a shielded car knocks it away instead. The fuse emitter follows it.
class Mine : public BodyNode {
public:
    static constexpr int kUpdatePriority = -10;
    static constexpr int kMineWeaponCode = 4;

    static Mine* mineWithBody(b2Body* body, GameNode* game);

    bool initWithBody(b2Body* body, GameNode* game) override;
    void update(float dt) override;
    void touchedByHero() override;
    void touchedByGhost(LivePlayer* player) override;
    // Queues the mine's body for removal.
    void removeFromGame();

    virtual bool getIsPlayers() const { return isPlayers_; }
    virtual void setIsPlayers(bool players) { isPlayers_ = players; }
    virtual LivePlayer* getGhostPlayer() const { return ghostPlayer_; }
    virtual void setGhostPlayer(LivePlayer* player) { ghostPlayer_ = player; }
    virtual float getTimeCreated() const { return timeCreated_; }
    virtual void setTimeCreated(float time) { timeCreated_ = time; }
    virtual engine::ParticleSystem* getParticleSystem() const { return particleSystem_; }
    virtual void setParticleSystem(engine::ParticleSystem* system) { particleSystem_ = system; }

    bool isSpent() const { return spent_; }

    static bool isShielded(const LivePlayer* racer);

private:
    void removeFuse();
    void deflect(bool byGhost);
    void explode();

    bool isPlayers_ = false;
    LivePlayer* ghostPlayer_ = nullptr;
    float timeCreated_ = 0;
    engine::ParticleSystem* particleSystem_ = nullptr;
    bool spent_ = false;
};
