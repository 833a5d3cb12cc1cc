#pragma once

#include "Classes/race/BonusNode.h"

// A perfect-landing sensor: touched, it is collected (or respawns) and the
// race judges the landing.
class Perfect : public BonusNode {
public:
    static constexpr float kSensorRadius = 0.5f;

    bool initWithBody(b2Body* body, GameNode* game) override;
    void touchedByHero() override;
};
