#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action fast first and slowly at the end: progress t^(1/rate).
class EaseOut : public ActionInterval {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<ActionInterval> inner_;
    float rate_ = 2;
};

}  // namespace engine
