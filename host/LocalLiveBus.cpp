/*
 * Passes each LiveBus call on to a shared hub, with the bus's own address as the subscriber's
 * identity where one is needed.
 */
#include "host/LocalLiveBus.h"

namespace host {

// Makes a hub of its own; buses that should hear each other must be given the same hub.
LocalLiveBus::LocalLiveBus() : LocalLiveBus(std::make_shared<LocalLiveHub>()) {}

LocalLiveBus::LocalLiveBus(std::shared_ptr<LocalLiveHub> hub) : hub_(std::move(hub)) {}

// The hub may outlive this bus, so it must drop the bus's address.
LocalLiveBus::~LocalLiveBus() { hub_->detach(this); }

void LocalLiveBus::subscribe(const std::string& channel) { hub_->subscribe(this, channel); }

void LocalLiveBus::unsubscribe(const std::string& channel) { hub_->unsubscribe(this, channel); }

void LocalLiveBus::publish(const std::string& channel, const std::string& message) {
    hub_->publish(channel, message);
}

double LocalLiveBus::serverTime() { return hub_->serverTime(); }

std::vector<LiveEvent> LocalLiveBus::takeEvents() { return hub_->takeEvents(this); }

}  // namespace host
