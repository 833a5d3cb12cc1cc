#pragma once

#include "engine/Action.h"

namespace engine {

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }

private:
    float duration_ = 0;
};

}  // namespace engine
