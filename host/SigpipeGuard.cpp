/*
 * Notes whether SIGPIPE was already pending before blocking it, so the destructor swallows only a
 * signal raised during the guard's life and leaves an earlier one for its owner.
 */
#include "host/SigpipeGuard.h"

#include <pthread.h>
#include <time.h>

namespace host {
namespace {

sigset_t sigpipeOnly() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

bool sigpipePending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

SigpipeGuard::SigpipeGuard() : wasPending_(sigpipePending()) {
    sigset_t set = sigpipeOnly();
    pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
}

SigpipeGuard::~SigpipeGuard() {
    if (!wasPending_ && sigpipePending()) {
        sigset_t set = sigpipeOnly();
        timespec noWait{0, 0};
        // The zero timeout makes this return at once.
        sigtimedwait(&set, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace host
