/*
 * Keeps one Endpoint per client under a single mutex: subscribe() creates it, publish() copies a
 * message into the queue of each endpoint that holds the channel, and takeEvents() empties that
 * queue. Nothing is pushed to a client; events wait until it asks for them. A client is just a map
 * key, an address that is never dereferenced, so its owner must call detach() before that address
 * can be reused.
 */
#include "host/LocalLiveHub.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace host {

LocalLiveHub::LocalLiveHub() : clock_(&LocalLiveHub::systemSeconds) {}

LocalLiveHub::LocalLiveHub(Clock clock) : clock_(std::move(clock)) {}

void LocalLiveHub::setClock(Clock clock) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = std::move(clock);
}

void LocalLiveHub::subscribe(Client client, const std::string& channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first subscription creates the endpoint. Subscribing again leaves the set unchanged but
    // still queues another Connected event.
    Endpoint& endpoint = endpoints_[client];
    endpoint.channels.insert(channel);
    endpoint.queue.push_back(LiveEvent{LiveEvent::Kind::Connected, channel, std::string()});
}

void LocalLiveHub::unsubscribe(Client client, const std::string& channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = endpoints_.find(client);
    if (found == endpoints_.end()) return;
    found->second.channels.erase(channel);
    std::vector<LiveEvent>& queue = found->second.queue;
    // Undelivered events of the channel go too, so none turns up after leaving.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const LiveEvent& event) { return event.channel == channel; }),
                queue.end());
}

void LocalLiveHub::detach(Client client) {
    std::lock_guard<std::mutex> lock(mutex_);
    endpoints_.erase(client);
}

void LocalLiveHub::publish(const std::string& channel, const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [client, endpoint] : endpoints_) {
        if (endpoint.channels.count(channel) == 0) continue;
        // The sender isn't known here, so a client subscribed to the channel also receives what it
        // publishes itself.
        endpoint.queue.push_back(LiveEvent{LiveEvent::Kind::Message, channel, message});
    }
}

std::vector<LiveEvent> LocalLiveHub::takeEvents(Client client) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = endpoints_.find(client);
    if (found == endpoints_.end()) return {};
    std::vector<LiveEvent> events;
    events.swap(found->second.queue);
    return events;
}

double LocalLiveHub::serverTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The clock runs with mutex_ held, so it must not call back into the hub.
    double seconds = clock_ ? clock_() : 0.0;
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0.0;
    // Ten million ticks per second, whole ticks only: 1.5 seconds gives 15000000. An empty clock,
    // a non-finite value or a time not above zero has already given 0.
    return std::floor(seconds * 1e7);
}

double LocalLiveHub::systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace host
