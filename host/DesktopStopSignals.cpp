#include "host/DesktopStopSignals.h"

namespace host {

namespace {

volatile sig_atomic_t receivedSignal = 0;

void recordSignal(int signal) { receivedSignal = signal; }

}  // namespace

DesktopStopSignals::DesktopStopSignals() {
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    // The handler is gone after the first signal, so a second one ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
}

DesktopStopSignals::~DesktopStopSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
}

int DesktopStopSignals::received() { return receivedSignal; }

}  // namespace host
