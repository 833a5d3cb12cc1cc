#pragma once

#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action again and again until stopped. The body completes at most
// once per frame, however short it is.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    // Kept out of step(), which runs every frame and is short without it.
    [[gnu::noinline]] void startNextRound();

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
