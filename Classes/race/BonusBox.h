#pragma once

#include "Classes/race/BonusNode.h"

// A mystery box: the local car's first touch draws a weapon on the overlay
// and bounces the box, which stays in place; a bot's ghost loads a weapon
// each time it touches it.
class BonusBox : public BonusNode {
public:
    static constexpr float kSensorRadius = 3.0f;

    bool initWithBody(b2Body* body, GameNode* game) override;
    // Turns only the picture.
    void setRotation(float degrees) override;
    void touchedByHero() override;
    // Every touch of a racer's ghost may load that racer's bot weapon.
    void touchedByGhost(LivePlayer* player) override;

    bool isTaken() const { return taken_; }

private:
    bool taken_ = false;
};
