#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/LiveEvent.h"

namespace host {

// The in-process messaging service that LocalLiveBus clients share: channels,
// their subscribers and each client's queue of undelivered events.
class LocalLiveHub {
public:
    using Client = const void*;
    // Seconds since the epoch; the server time follows it.
    using Clock = std::function<double()>;

    LocalLiveHub();
    explicit LocalLiveHub(Clock clock);

    void setClock(Clock clock);
    void subscribe(Client client, const std::string& channel);
    void unsubscribe(Client client, const std::string& channel);
    void detach(Client client);
    void publish(const std::string& channel, const std::string& message);
    std::vector<LiveEvent> takeEvents(Client client);
    double serverTime() const;

    static double systemSeconds();

private:
    struct Endpoint {
        std::set<std::string> channels;
        std::vector<LiveEvent> queue;
    };

    mutable std::mutex mutex_;
    Clock clock_;
    std::map<Client, Endpoint> endpoints_;
};

}  // namespace host
