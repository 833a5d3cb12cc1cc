/*
 * Triangulates outlines ahead of need on one detached worker thread and hands the results over on
 * request. start keeps a copy of the outline with a future in pending_ and queues a job holding
 * the matching promise; work fulfils it, and take finds the entry by its outline and waits for the
 * future. The mutex guards only the job queue; pending_ and queue_ have no lock, so start, take
 * and clear belong on one thread.
 */
#include "Classes/level/TriangulationPrefetch.h"

#include "Classes/level/ConstrainedTriangulation.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include <unistd.h>

namespace {

// Equal bit for bit: a zero's sign reaches the triangles.
bool sameBits(const std::vector<engine::Point>& a, const std::vector<engine::Point>& b) {
    // The empty test keeps memcmp from getting the null pointer an empty vector may hold.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Point)) == 0);
}

// The worker is usually about to finish when the ground is built: waiting
// awake for a while spares the wake-up of a sleeping thread, which takes as
// long as the rest of the wait or longer.
template <class Result>
void awaitAwake(const std::future<Result>& result) {
    // Past this limit the function simply returns, and the caller's get() sleeps for the rest.
    constexpr auto kAwake = std::chrono::milliseconds(2);
    const auto until = std::chrono::steady_clock::now() + kAwake;
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
}

}  // namespace

TriangulationPrefetch* TriangulationPrefetch::shared() {
    static TriangulationPrefetch prefetch;
    return &prefetch;
}

void TriangulationPrefetch::forgetParentsWork() {
    if (queue_ && workerProcess_ != getpid()) {
        // Forked: the worker thread and the work it had did not come along.
        pending_.clear();
        // The worker's reference is still counted in the child, so the queue is let go of, not
        // destroyed. With queue_ null, the next start launches a new worker.
        queue_.reset();
    }
}

bool TriangulationPrefetch::startWorker() {
    auto queue = std::make_shared<Queue>();
    try {
        // The thread holds its own reference to the queue, which therefore outlives this object if
        // need be.
        std::thread([queue] { work(queue); }).detach();
    } catch (const std::system_error& error) {
        engine::log("TriangulationPrefetch: no worker thread (%s), the ground is triangulated when it is built",
                    error.what());
        return false;
    }
    // Set only once the thread runs: after a failure queue_ stays null and the next start tries
    // again.
    queue_ = std::move(queue);
    workerProcess_ = getpid();
    return true;
}

void TriangulationPrefetch::work(const std::shared_ptr<Queue>& queue) {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(queue->mutex);
            // The predicate covers spurious wake-ups and jobs queued before the wait began. The
            // lock ends with this block, so start can add jobs during a triangulation.
            queue->ready.wait(lock, [&queue] { return !queue->jobs.empty(); });
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        try {
            Result result;
            result.encloses = ConstrainedTriangulation::triangulate(job.outline, result.corners);
            job.result.set_value(std::move(result));
        } catch (...) {
            // Thrown to whoever takes it, as triangulating there would have.
            job.result.set_exception(std::current_exception());
        }
    }
}

void TriangulationPrefetch::start(std::vector<engine::Point> outline) {
    forgetParentsWork();
    // The length is tested first, so short outlines never create the thread.
    if (outline.size() < kMinPoints || (!queue_ && !startWorker())) {
        return;
    }
    Job job;
    job.outline = outline;
    // The future has to be fetched before the job is moved into the queue, as the move empties the
    // promise.
    pending_.push_back({std::move(outline), job.result.get_future()});
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
    }
    queue_->ready.notify_one();
}

bool TriangulationPrefetch::take(const std::vector<engine::Point>& outline, bool& encloses,
                                 std::vector<engine::Point>& corners) {
    forgetParentsWork();
    const auto match = std::find_if(pending_.begin(), pending_.end(),
                                    [&outline](const Pending& pending) { return sameBits(pending.outline, outline); });
    if (match == pending_.end()) {
        return false;
    }
    // Taken out and erased before waiting, so the entry is gone even when get() rethrows the
    // worker's exception. An outline started twice can be taken twice.
    std::future<Result> handedOver = std::move(match->result);
    pending_.erase(match);
    awaitAwake(handedOver);
    Result result = handedOver.get();
    encloses = result.encloses;
    if (corners.empty()) {
        corners = std::move(result.corners);
    } else {
        corners.insert(corners.end(), result.corners.begin(), result.corners.end());
    }
    return true;
}

void TriangulationPrefetch::clear() {
    forgetParentsWork();
    // Waiting without get() drops a worker's exception too. Futures inherited through a fork are
    // gone by now; waiting for one would never end.
    for (Pending& pending : pending_) {
        pending.result.wait();
    }
    pending_.clear();
}
