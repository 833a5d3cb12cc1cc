#pragma once

#include "Classes/race/BonusNode.h"

// A mystery box: the local car's first touch draws a weapon on the overlay
// and bounces the box, which stays in place.
class BonusBox : public BonusNode {
public:
    static constexpr float kSensorRadius = 3.0f;

    bool initWithBody(b2Body* body, GameNode* game) override;
    // Turns only the picture.
    void setRotation(float degrees) override;
    void touchedByHero() override;

    bool isTaken() const { return taken_; }

private:
    bool taken_ = false;
};
