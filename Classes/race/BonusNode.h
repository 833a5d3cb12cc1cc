#pragma once

#include "Classes/race/BodyNode.h"
#include "engine/Types.h"

// A pickup on the track: a small sensor that the car collects. Without a
// respawn time it is gone for the rest of the race once touched; with one
// it hides, gives up its body and comes back that many seconds later.
class BonusNode : public BodyNode {
public:
    static constexpr float kPickupRadius = 0.25f;
    static constexpr const char* kRespawnKey = "respawnTime";

    bool initWithBody(b2Body* body, GameNode* game) override;
    // Reads "respawnTime" (seconds); a missing or unreadable value means never.
    void setParameters(const Parameters& parameters) override;
    void touchedByHero() override;
    // Brings the pickup back at its saved place.
    virtual void respawnBody();

    float getRespawnTime() const { return respawnTime_; }
    void setRespawnTime(float seconds) { respawnTime_ = seconds; }
    bool isWaitingToRespawn() const { return waiting_; }

    static engine::Point rad2vec(float radians);
    static engine::Point deg2vec(float degrees);
    static float vec2rad(const engine::Point& vector);
    static float vec2deg(const engine::Point& vector);

protected:
    // Replaces the drawn fixtures with one sensor circle.
    void makeSensor(b2Body* body, float radius);
    void collect();

private:
    float respawnTime_ = 0;
    engine::Point savedPosition_;
    bool waiting_ = false;
};
