#pragma once

#include <memory>

#include "host/LiveBus.h"
#include "host/LocalLiveHub.h"

namespace host {

// The in-process messaging service (the default): one client of a hub that
// other clients in the same process may share.
class LocalLiveBus : public LiveBus {
public:
    // A client of a hub of its own.
    LocalLiveBus();
    explicit LocalLiveBus(std::shared_ptr<LocalLiveHub> hub);
    ~LocalLiveBus() override;

    LocalLiveBus(const LocalLiveBus&) = delete;
    LocalLiveBus& operator=(const LocalLiveBus&) = delete;

    void subscribe(const std::string& channel) override;
    void unsubscribe(const std::string& channel) override;
    void publish(const std::string& channel, const std::string& message) override;
    double serverTime() override;
    std::vector<LiveEvent> takeEvents() override;

    LocalLiveHub& hub() { return *hub_; }

private:
    std::shared_ptr<LocalLiveHub> hub_;
};

}  // namespace host
