/*
 * Keeps the installed platform in one atomic pointer, so it can be set and read from different
 * threads.
 */
#include "host/HostPlatform.h"

#include <atomic>

namespace host {
namespace {

std::atomic<HostPlatform*>& current() {
    static std::atomic<HostPlatform*> platform{nullptr};
    return platform;
}

}  // namespace

void HostPlatform::install(HostPlatform* platform) { current().store(platform); }

HostPlatform* HostPlatform::installed() { return current().load(); }

}  // namespace host
