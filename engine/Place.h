#pragma once

#include "engine/ActionInstant.h"
#include "engine/Types.h"

namespace engine {

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);

protected:
    void execute() override;

private:
    Point position_;
};

}  // namespace engine
