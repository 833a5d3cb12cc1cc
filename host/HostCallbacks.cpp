/*
 * Keeps the installed receiver in one atomic pointer, null at first; installing another replaces
 * it and deletes nothing.
 */
#include "host/HostCallbacks.h"

#include <atomic>

namespace host {
namespace {

std::atomic<HostCallbacks*>& current() {
    static std::atomic<HostCallbacks*> callbacks{nullptr};
    return callbacks;
}

}  // namespace

void HostCallbacks::install(HostCallbacks* callbacks) { current().store(callbacks); }

HostCallbacks* HostCallbacks::installed() { return current().load(); }

}  // namespace host
