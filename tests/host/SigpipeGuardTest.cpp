/*
 * Checks that SigpipeGuard turns a write to a broken pipe into an ordinary error and leaves the
 * thread's signal mask as it was.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "host/SigpipeGuard.h"

namespace {

bool sigpipePending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

TEST(SigpipeGuard, AWriteToAClosedPipeFailsInsteadOfKillingTheProcess) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Without a reader, the write below raises SIGPIPE, whose default action ends the process.
    close(ends[0]);
    ssize_t written;
    {
        host::SigpipeGuard guard;
        written = write(ends[1], "x", 1);
    }
    close(ends[1]);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(errno, EPIPE);
    // A signal left pending would strike once unblocked.
    EXPECT_FALSE(sigpipePending());
}

TEST(SigpipeGuard, RestoresTheSignalMask) {
    sigset_t before, after;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    { host::SigpipeGuard guard; }
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    EXPECT_EQ(sigismember(&before, SIGPIPE), sigismember(&after, SIGPIPE));
}

}  // namespace
