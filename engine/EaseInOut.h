#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action slowly at both ends: progress follows t^rate up to the
// middle and mirrors it after.
class EaseInOut : public ActionInterval {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<ActionInterval> inner_;
    float rate_ = 2;
};

}  // namespace engine
