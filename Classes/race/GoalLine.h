#pragma once

#include "Classes/race/BodyNode.h"

// The finish line: a tall, thin sensor with a laser curtain. The local car's
// first touch ends its race as a win; ghosts are judged by position.
class GoalLine : public BodyNode {
public:
    // Half-width and half-height in points (divided by 40 x TabletScale).
    static constexpr float kHalfWidthPoints = 5;
    static constexpr float kHalfHeightPoints = 5000;

    bool initWithBody(b2Body* body, GameNode* game) override;
    void touchedByHero() override;

    bool isReached() const { return reached_; }

private:
    void addLaser();

    bool reached_ = false;
};
