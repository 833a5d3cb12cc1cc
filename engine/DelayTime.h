#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

}  // namespace engine
