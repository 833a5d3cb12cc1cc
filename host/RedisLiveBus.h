#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "host/LiveBus.h"

struct redisContext;
struct redisReply;

namespace host {

// Redis pub/sub as the messaging service, so separate processes race through
// one server. A network thread owns the subscriber connection: it sends the
// joins and leaves, queues the messages and join confirmations, and
// reconnects both connections after a loss (every retry interval, with the
// channels joined again). The command connection publishes and asks TIME on
// the calling thread, so the server time is answered at once; while either
// connection is down the server time is 0 and publishing drops messages.
// Connection news reach the log from takeEvents(), on the game-loop thread.
class RedisLiveBus : public LiveBus {
public:
    RedisLiveBus(std::string host, int port, double retrySeconds = 1.0);
    ~RedisLiveBus() override;

    RedisLiveBus(const RedisLiveBus&) = delete;
    RedisLiveBus& operator=(const RedisLiveBus&) = delete;

    void subscribe(const std::string& channel) override;
    void unsubscribe(const std::string& channel) override;
    void publish(const std::string& channel, const std::string& message) override;
    double serverTime() override;
    std::vector<LiveEvent> takeEvents() override;

    bool isConnected() const;

private:
    using SteadyClock = std::chrono::steady_clock;

    void run();
    bool connectSubscriber();
    void connectCommandIfDue();
    void renewCommand();
    void dropSubscriber(const char* reason);
    void dropCommand(const char* reason);
    void reportLoss(const char* connection, const char* reason);
    // Queues a log line for the next takeEvents() (callers never hold mutex_).
    void note(engine::LogPriority priority, const char* format, ...) __attribute__((format(printf, 3, 4)));
    bool sendPendingOperations();
    bool readSubscriberReplies();
    void handleSubscriberReply(const redisReply* reply);
    void waitForRetry();
    redisContext* connect() const;

    const std::string host_;
    const int port_;
    const std::chrono::milliseconds retry_;

    std::mutex mutex_;  // guards wanted_, operations_, events_, notes_
    std::set<std::string> wanted_;
    std::vector<std::pair<bool, std::string>> operations_;  // (join?, channel), in call order
    std::vector<LiveEvent> events_;
    std::vector<std::pair<engine::LogPriority, std::string>> notes_;

    mutable std::mutex commandMutex_;  // guards command_
    redisContext* command_ = nullptr;
    SteadyClock::time_point lastCommandAttempt_{};

    redisContext* subscriber_ = nullptr;  // network thread only
    bool subscriberWasUp_ = false;        // network thread only
    std::atomic<bool> subscriberUp_{false};
    std::atomic<bool> lossReported_{false};

    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace host
