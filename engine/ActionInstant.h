#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action that happens at once. Its effect (execute) runs once per start,
// however often a container updates it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return executed_; }
    void step(float dt) override;
    void update(float t) override;

protected:
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

}  // namespace engine
