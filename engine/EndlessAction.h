#pragma once

#include "engine/Action.h"

namespace engine {

// Base of the game's own open-ended actions: step(dt) runs every frame until
// the action reports isDone() or is stopped.
class EndlessAction : public Action {
public:
    bool isDone() const override { return finished_; }
    void startWithTarget(Node* target) override;

protected:
    // Ends the action after the current step.
    void finish() { finished_ = true; }

private:
    bool finished_ = false;
};

}  // namespace engine
