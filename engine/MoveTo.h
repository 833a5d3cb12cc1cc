#pragma once

#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

// Moves the node in a straight line to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Point end_;
    Point start_;
};

}  // namespace engine
