#pragma once

#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

struct BezierConfig {
    Point endPosition;
    Point controlPoint_1;
    Point controlPoint_2;
};

// Moves the node along a cubic Bézier curve from where it stands through two
// control points to an end position (all in the parent's coordinates).
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig config_;
    Point start_;
};

}  // namespace engine
