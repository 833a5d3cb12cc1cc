#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace host {

// One-shot timers on the host's frame clock. Timers run only from advance(),
// which the desktop host calls on the game-loop thread at the start of a frame.
class HostTimers {
public:
    using Fire = std::function<void()>;

    // Negative and NaN delays fire at the next advance(); an infinite one never.
    void schedule(double delaySeconds, Fire fire);
    // Moves the clock on by dt and runs every timer due by then, earliest first
    // (equal times in the order they were scheduled). Timers scheduled while
    // these run wait for the next advance().
    void advance(double dt);
    void clear();

    double now() const { return now_; }
    size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        double due;
        uint64_t order;
        Fire fire;
    };

    std::vector<Timer> takeDue();

    double now_ = 0.0;
    uint64_t nextOrder_ = 0;
    std::vector<Timer> timers_;
};

}  // namespace host
