#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

class AccelerometerDelegate;

// Delivers tilt readings to its delegates, outside the frame update.
// Delegates added during a delivery get readings from the next one; a
// delegate removed during a delivery gets nothing more (it may be gone).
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
    bool delivering_ = false;
};

}  // namespace engine
