#pragma once

#include <string>
#include <vector>

#include "host/LiveEvent.h"

namespace host {

// A publish/subscribe messaging service as the live game needs it: every
// message published on a channel reaches every subscriber of that channel,
// the sender included, in the sender's order; each subscription is confirmed
// by a Connected event. Events are only queued here; the desktop host takes
// them on the game-loop thread at the start of a frame.
class LiveBus {
public:
    virtual ~LiveBus() = default;

    virtual void subscribe(const std::string& channel) = 0;
    // Also drops the channel's messages that are still queued.
    virtual void unsubscribe(const std::string& channel) = 0;
    virtual void publish(const std::string& channel, const std::string& message) = 0;
    // The service's clock in units of 100 ns, answered at once; 0 without a connection.
    virtual double serverTime() = 0;
    // Everything that arrived since the last call, oldest first.
    virtual std::vector<LiveEvent> takeEvents() = 0;
};

}  // namespace host
