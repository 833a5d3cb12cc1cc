#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

namespace engine {
class Node;
}

// Flies the node towards a moving target over a fixed time, turning it to
// face the target. Each step aims at the target's current position, so the
// flight ends on the target wherever it went. The target is held for the
// flight so that a target removed mid-flight cannot leave a dangling pointer.
class HomingMove : public engine::ActionInterval {
public:
    static constexpr float kDegreesPerRadian = 57.29578f;

    static HomingMove* actionWithDuration(float duration, engine::Node* target);

    // A new action with the same duration and target.
    HomingMove* copy() const;

    void startWithTarget(engine::Node* node) override;
    void update(float t) override;
    void stop() override;

    engine::Node* getHomingTarget() const { return homingTarget_.get(); }
    const engine::Point& getStartPosition() const { return start_; }
    const engine::Point& getDelta() const { return delta_; }

private:
    HomingMove() = default;
    engine::Point nextPosition(const engine::Point& aim, float t) const;

    engine::RefPtr<engine::Node> homingTarget_;
    engine::Point start_;
    engine::Point delta_;
};
