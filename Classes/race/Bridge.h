#pragma once

#include "Classes/race/BodyNode.h"

// A plank bridge: the box drawn in the track becomes a chain of planks that
// hang from the box's position to the right; the box's body stays as the
// chain's anchor.
class Bridge : public BodyNode {
public:
    bool initWithBody(b2Body* body, GameNode* game) override;

    int getPlankCount() const { return plankCount_; }

private:
    int plankCount_ = 0;
};
