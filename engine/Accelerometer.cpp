/*
 * Keeps a list of delegates and hands each reading to them in the order they were added. While a
 * delivery runs, removal only blanks a slot, so the remaining indexes stay valid. The sweep at the
 * end of deliver() drops the blanks.
 */
#include "engine/Accelerometer.h"

#include <algorithm>

#include "engine/AccelerometerDelegate.h"

namespace engine {

void Accelerometer::addDelegate(AccelerometerDelegate* delegate)
{
    if (delegate && !hasDelegate(delegate)) {
        delegates_.push_back(delegate);
    }
}

void Accelerometer::removeDelegate(AccelerometerDelegate* delegate)
{
    auto at = std::find(delegates_.begin(), delegates_.end(), delegate);
    if (at == delegates_.end()) {
        return;
    }
    if (delivering_) {
        *at = nullptr;
    } else {
        delegates_.erase(at);
    }
}

bool Accelerometer::hasDelegate(const AccelerometerDelegate* delegate) const
{
    // Blanked slots hold null, so a null query must be refused before the search.
    return delegate && std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void Accelerometer::removeAllDelegates()
{
    if (delivering_) {
        std::fill(delegates_.begin(), delegates_.end(), nullptr);
    } else {
        delegates_.clear();
    }
}

void Accelerometer::deliver(const Acceleration& acceleration)
{
    // A reading sent from inside a callback is dropped, not queued.
    if (delivering_) {
        return;
    }
    delivering_ = true;
    size_t count = delegates_.size();
    // Goes by index because a callback may add a delegate and reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        if (AccelerometerDelegate* delegate = delegates_[i]) {
            delegate->onAcceleration(acceleration);
        }
    }
    delivering_ = false;
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
}

}  // namespace engine
