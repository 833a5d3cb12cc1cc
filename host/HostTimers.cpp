/*
 * Stores each timer with an absolute due time on a clock that moves only in advance, which takes
 * the due timers out of the list and then calls them.
 */
#include "host/HostTimers.h"

#include <algorithm>
#include <cmath>

namespace host {

void HostTimers::schedule(double delaySeconds, Fire fire) {
    double delay = delaySeconds > 0.0 ? delaySeconds : 0.0;  // also maps NaN to 0
    timers_.push_back(Timer{now_ + delay, nextOrder_++, std::move(fire)});
}

void HostTimers::advance(double dt) {
    // A zero, negative or non-finite dt leaves the clock alone, but timers already due still run.
    if (std::isfinite(dt) && dt > 0.0) now_ += dt;
    // The due timers are out of timers_ by now, so a callback may call schedule or clear without
    // disturbing this loop; clear does not stop the ones already taken.
    for (Timer& timer : takeDue()) {
        if (timer.fire) timer.fire();
    }
}

void HostTimers::clear() { timers_.clear(); }

std::vector<HostTimers::Timer> HostTimers::takeDue() {
    auto firstLater = std::stable_partition(timers_.begin(), timers_.end(),
                                            [this](const Timer& timer) { return timer.due <= now_; });
    std::vector<Timer> due(std::make_move_iterator(timers_.begin()), std::make_move_iterator(firstLater));
    timers_.erase(timers_.begin(), firstLater);
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    return due;
}

}  // namespace host
