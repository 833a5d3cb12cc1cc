/*
 * Interface for receivers of tilt readings, which arrive through its single callback.
 */
#pragma once

#include "engine/Types.h"

namespace engine {

class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void onAcceleration(const Acceleration& acceleration) = 0;
};

}  // namespace engine
