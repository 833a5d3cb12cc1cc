#pragma once

#include <signal.h>

namespace host {

// Keeps a write to a socket whose peer went away from killing the process:
// SIGPIPE is blocked on this thread while the guard lives, and one raised
// meanwhile is consumed before the old signal mask comes back. The write then
// just fails with EPIPE.
class SigpipeGuard {
public:
    SigpipeGuard();
    ~SigpipeGuard();

    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    sigset_t previousMask_;
    bool wasPending_;
};

}  // namespace host
