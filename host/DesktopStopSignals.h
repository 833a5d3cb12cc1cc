#pragma once

#include <signal.h>

namespace host {

// SIGTERM and SIGINT ask a run of the desktop program to stop rather than
// ending the process: the handler only records the signal, and the run loop
// stops at its next frame and still writes its report. A second signal of
// the same kind ends the process as usual. The previous handlers come back
// on destruction.
class DesktopStopSignals {
public:
    DesktopStopSignals();
    ~DesktopStopSignals();
    DesktopStopSignals(const DesktopStopSignals&) = delete;
    DesktopStopSignals& operator=(const DesktopStopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    static int received();

private:
    struct sigaction previousTerm_;
    struct sigaction previousInt_;
};

}  // namespace host
