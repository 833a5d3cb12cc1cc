#pragma once

#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

// Moves the node in a straight line by an offset.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Point delta_;
    Point start_;
};

}  // namespace engine
