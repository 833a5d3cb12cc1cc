/*
 * Runs a network thread that works the subscriber connection, while callers share the command
 * connection under commandMutex_. subscribe() and unsubscribe() change wanted_ and queue an
 * operation; the thread sends these, turns replies into events and leaves them for takeEvents() to
 * collect. After a reconnect the joins are rebuilt from wanted_, so it must be right even when an
 * operation was never sent. A failed connection is freed and set to null, which makes run() open
 * it again. Where both locks are held, commandMutex_ is taken before mutex_, because note() takes
 * mutex_.
 */
#include "host/RedisLiveBus.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "host/SigpipeGuard.h"

namespace host {
namespace {

const char* kTag = "live";
// Bounds how long a newly queued join or leave waits while the subscriber connection is quiet,
// since the thread sends operations between polls.
const int kPollMilliseconds = 10;
const long kConnectTimeoutMicroseconds = 500000;
const long kCommandTimeoutSeconds = 2;

bool isText(const redisReply* reply) {
    return reply && (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS);
}

// Takes the length from the reply, so text with zero bytes inside survives. Call it after
// isText(), as other reply types carry no string.
std::string textOf(const redisReply* reply) { return std::string(reply->str, reply->len); }

}  // namespace

// The retry interval has a floor of 10 ms, so zero or a negative value can't turn the retry loop
// into a busy one: 1.0 gives 1000 ms, 0.0 gives 10 ms.
RedisLiveBus::RedisLiveBus(std::string host, int port, double retrySeconds)
    : host_(std::move(host)),
      port_(port),
      retry_(std::chrono::milliseconds(static_cast<long>(std::max(0.01, retrySeconds) * 1000.0))) {
    // Started in the body, when the members that run() uses are initialized.
    thread_ = std::thread(&RedisLiveBus::run, this);
}

RedisLiveBus::~RedisLiveBus() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    // The contexts may be freed only after the join, since the thread uses them until it returns.
    thread_.join();
    if (subscriber_) redisFree(subscriber_);
    if (command_) redisFree(command_);
}

void RedisLiveBus::subscribe(const std::string& channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_.insert(channel);
    // Only queued here; the Connected event follows when the server confirms the join.
    operations_.emplace_back(true, channel);
}

void RedisLiveBus::unsubscribe(const std::string& channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_.erase(channel);
    operations_.emplace_back(false, channel);
    events_.erase(std::remove_if(events_.begin(), events_.end(),
                                 [&](const LiveEvent& event) { return event.channel == channel; }),
                  events_.end());
}

void RedisLiveBus::publish(const std::string& channel, const std::string& message) {
    // Held for the whole round trip, because a hiredis context can't serve two threads at once. A
    // silent server can therefore hold the caller up to the command timeout.
    std::lock_guard<std::mutex> lock(commandMutex_);
    // Without a connection the message is lost, as with any pub/sub service;
    // the loss of the connection itself has been logged.
    if (!command_) return;
    SigpipeGuard guard;
    auto* reply = static_cast<redisReply*>(redisCommand(command_, "PUBLISH %b %b", channel.data(),
                                                        channel.size(), message.data(), message.size()));
    // A null reply means the connection itself failed and the context can't be used again. An
    // error answered by the server is a normal reply and keeps the connection.
    if (!reply) {
        dropCommand(command_->errstr);
        return;
    }
    freeReplyObject(reply);
}

double RedisLiveBus::serverTime() {
    // Checked before the lock, so a lost subscriber answers 0 without waiting for a command in
    // progress.
    if (!subscriberUp_.load()) return 0.0;
    std::lock_guard<std::mutex> lock(commandMutex_);
    if (!command_) return 0.0;
    SigpipeGuard guard;
    auto* reply = static_cast<redisReply*>(redisCommand(command_, "TIME"));
    if (!reply) {
        dropCommand(command_->errstr);
        return 0.0;
    }
    double time = 0.0;
    if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 2 && isText(reply->element[0]) &&
        isText(reply->element[1])) {
        long long seconds = std::strtoll(textOf(reply->element[0]).c_str(), nullptr, 10);
        long long microseconds = std::strtoll(textOf(reply->element[1]).c_str(), nullptr, 10);
        // TIME answers seconds and microseconds; both become ticks of a ten-millionth of a second,
        // the unit of LocalLiveHub::serverTime(). 100 seconds and 250000 microseconds give
        // 1000000000 + 2500000 = 1002500000.
        time = static_cast<double>(seconds) * 1e7 + static_cast<double>(microseconds) * 10.0;
    }
    freeReplyObject(reply);
    return time;
}

std::vector<LiveEvent> RedisLiveBus::takeEvents() {
    std::vector<LiveEvent> events;
    std::vector<std::pair<engine::LogPriority, std::string>> notes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events.swap(events_);
        notes.swap(notes_);
    }
    // Logged after the lock is released, so slow logging doesn't stall the network thread. The
    // "%s" keeps percent signs in a line from being read as formats.
    for (const auto& [priority, line] : notes) engine::logAt(priority, kTag, "%s", line.c_str());
    return events;
}

void RedisLiveBus::note(engine::LogPriority priority, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    // Longer lines are cut to 511 characters and the terminating zero. Formatting comes before the
    // lock to keep it short.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(mutex_);
    notes_.emplace_back(priority, line);
}

bool RedisLiveBus::isConnected() const {
    if (!subscriberUp_.load()) return false;
    std::lock_guard<std::mutex> lock(commandMutex_);
    return command_ != nullptr;
}

void RedisLiveBus::run() {
    // A write to a connection the server dropped must fail, not end the process.
    SigpipeGuard guard;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(stopMutex_);
            if (stopping_) return;
        }
        connectCommandIfDue();
        if (!subscriber_ && !connectSubscriber()) {
            waitForRetry();
            continue;
        }
        // A failed send has already set subscriber_ to null, so reading must be skipped; the next
        // pass then reconnects.
        if (sendPendingOperations()) readSubscriberReplies();
    }
}

redisContext* RedisLiveBus::connect() const {
    // Half a second to connect; commands on the finished connection get their own, longer timeout.
    timeval timeout{0, kConnectTimeoutMicroseconds};
    redisContext* context = redisConnectWithTimeout(host_.c_str(), port_, timeout);
    if (context && !context->err) {
        timeval commandTimeout{kCommandTimeoutSeconds, 0};
        redisSetTimeout(context, commandTimeout);
        return context;
    }
    // hiredis reports most connection failures in a context with err set, which still has to be
    // freed.
    if (context) redisFree(context);
    return nullptr;
}

bool RedisLiveBus::connectSubscriber() {
    subscriber_ = connect();
    if (!subscriber_) {
        reportLoss("subscriber", "cannot connect");
        return false;
    }
    {
        // A fresh connection joins every wanted channel again; each join is confirmed anew.
        std::lock_guard<std::mutex> lock(mutex_);
        // wanted_ already reflects the queued joins and leaves. Keeping them would join channels
        // twice and leave channels this connection never had.
        operations_.clear();
        for (const std::string& channel : wanted_) operations_.emplace_back(true, channel);
    }
    // Skipped on the first connection, when run() may only just have opened a good command
    // connection.
    if (subscriberWasUp_) renewCommand();
    subscriberWasUp_ = true;
    subscriberUp_.store(true);
    note(engine::LogPriority::Info, "connected to redis at %s:%d", host_.c_str(), port_);
    // Arms the warning again, so the next loss is logged.
    lossReported_.store(false);
    return true;
}

// After the subscriber came back the command connection is likely stale too:
// replace it at once rather than failing the next call on it.
void RedisLiveBus::renewCommand() {
    std::lock_guard<std::mutex> lock(commandMutex_);
    if (command_) redisFree(command_);
    command_ = nullptr;
    // The zero time means no attempt yet, so the next pass of run() connects without waiting for
    // the retry interval.
    lastCommandAttempt_ = SteadyClock::time_point{};
}

void RedisLiveBus::connectCommandIfDue() {
    {
        std::lock_guard<std::mutex> lock(commandMutex_);
        if (command_) return;
        SteadyClock::time_point now = SteadyClock::now();
        if (lastCommandAttempt_ != SteadyClock::time_point{} && now - lastCommandAttempt_ < retry_) return;
        lastCommandAttempt_ = now;
    }
    // Connecting happens without the lock, so publish() and serverTime() return at once instead of
    // waiting for the timeout. Only the network thread sets a new command_, so it is still null
    // when the lock is taken again.
    redisContext* context = connect();
    if (!context) {
        reportLoss("command", "cannot connect");
        return;
    }
    std::lock_guard<std::mutex> lock(commandMutex_);
    command_ = context;
}

void RedisLiveBus::dropSubscriber(const char* reason) {
    // Must come before redisFree(), because the reason points into the context's own error text.
    reportLoss("subscriber", reason);
    subscriberUp_.store(false);
    redisFree(subscriber_);
    subscriber_ = nullptr;
}

// Called with commandMutex_ held.
void RedisLiveBus::dropCommand(const char* reason) {
    reportLoss("command", reason);
    redisFree(command_);
    command_ = nullptr;
    // Counts the loss as an attempt, so reconnecting waits a full retry interval.
    lastCommandAttempt_ = SteadyClock::now();
}

void RedisLiveBus::reportLoss(const char* connection, const char* reason) {
    // One warning per outage: the first loss sets the flag, and further failures stay silent until
    // connectSubscriber() clears it.
    if (lossReported_.exchange(true)) return;
    note(engine::LogPriority::Warning, "lost connection to redis at %s:%d (%s: %s), retrying", host_.c_str(), port_,
         connection, reason);
}

bool RedisLiveBus::sendPendingOperations() {
    std::vector<std::pair<bool, std::string>> operations;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Takes the whole batch, so callers can queue more during the network write. If that write
        // fails the batch is gone, but wanted_ still holds the result.
        operations.swap(operations_);
    }
    if (operations.empty()) return true;
    for (const auto& [join, channel] : operations) {
        // Only fills the output buffer; the loop below writes until hiredis reports it empty.
        redisAppendCommand(subscriber_, join ? "SUBSCRIBE %b" : "UNSUBSCRIBE %b", channel.data(), channel.size());
    }
    int done = 0;
    while (!done) {
        if (redisBufferWrite(subscriber_, &done) != REDIS_OK) {
            dropSubscriber(subscriber_->errstr);
            return false;
        }
    }
    return true;
}

bool RedisLiveBus::readSubscriberReplies() {
    pollfd descriptor{subscriber_->fd, POLLIN, 0};
    int ready = poll(&descriptor, 1, kPollMilliseconds);
    // A timeout or an interrupted poll is not a loss; run() simply comes round again.
    if (ready <= 0) return true;
    // A connection closed by the server also wakes poll(); this read then fails and drops it.
    if (redisBufferRead(subscriber_) != REDIS_OK) {
        dropSubscriber(subscriber_->errstr);
        return false;
    }
    for (;;) {
        void* reply = nullptr;
        if (redisGetReplyFromReader(subscriber_, &reply) != REDIS_OK) {
            dropSubscriber(subscriber_->errstr);
            return false;
        }
        // No complete reply is left. A partial one stays in the reader until more bytes arrive.
        if (!reply) return true;
        handleSubscriberReply(static_cast<redisReply*>(reply));
        freeReplyObject(reply);
    }
}

void RedisLiveBus::handleSubscriberReply(const redisReply* reply) {
    // Pub/sub replies hold a kind, a channel and a third element. That is a subscription count for
    // a join and the text for a message, so its type is checked only for messages. Confirmed
    // leaves queue nothing.
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 3) return;
    if (!isText(reply->element[0]) || !isText(reply->element[1])) return;
    const std::string kind = textOf(reply->element[0]);
    const std::string channel = textOf(reply->element[1]);
    // Held over both the check and the push, so unsubscribe() can't clear the channel's events in
    // between and then see one more.
    std::lock_guard<std::mutex> lock(mutex_);
    // Replies for a channel left in the meantime are stale.
    if (wanted_.count(channel) == 0) return;
    if (kind == "subscribe") {
        events_.push_back(LiveEvent{LiveEvent::Kind::Connected, channel, std::string()});
    } else if (kind == "message" && isText(reply->element[2])) {
        events_.push_back(LiveEvent{LiveEvent::Kind::Message, channel, textOf(reply->element[2])});
    }
}

void RedisLiveBus::waitForRetry() {
    std::unique_lock<std::mutex> lock(stopMutex_);
    // The predicate ends the wait early on shutdown, even if the signal came before the wait
    // began.
    stopSignal_.wait_for(lock, retry_, [this] { return stopping_; });
}

}  // namespace host
