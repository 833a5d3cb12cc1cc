#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

class AccelerometerDelegate;

// Delivers tilt readings to its delegates, outside the frame update.
// Delegates added or removed during a delivery take effect after it.
class Accelerometer {
public:
    void addDelegate(AccelerometerDelegate* delegate);
    void removeDelegate(AccelerometerDelegate* delegate);
    bool hasDelegate(const AccelerometerDelegate* delegate) const;
    size_t delegateCount() const { return delegates_.size(); }
    void removeAllDelegates();

    void deliver(const Acceleration& acceleration);

private:
    std::vector<AccelerometerDelegate*> delegates_;
    std::vector<AccelerometerDelegate*> removedDuringDelivery_;
    bool delivering_ = false;
};

}  // namespace engine
