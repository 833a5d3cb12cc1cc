#pragma once

#include "engine/Types.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/types.h>

// Ground outlines triangulated on a worker thread while the track reader goes
// on reading the drawing and making bodies. The ground geometry takes the
// triangles of an outline equal bit for bit to one started here, and
// triangulates any other outline itself, so what is drawn never depends on
// whether or when a triangulation was started.
//
// The worker lives as long as the process: a thread started for each load
// would fault in its stack and heap again every time.
class TriangulationPrefetch {
public:
    // Outlines with fewer points are triangulated faster than handed over.
    static constexpr size_t kMinPoints = 64;

    static TriangulationPrefetch* shared();

    // Starts triangulating `outline` (as ConstrainedTriangulation takes it)
    // on the worker; does nothing for a short outline or when no worker
    // thread can be started.
    void start(std::vector<engine::Point> outline);
    // Hands over the triangulation started for an outline equal to
    // `outline`: `encloses` and `corners` as ConstrainedTriangulation::
    // triangulate gives them. False, changing nothing, when none was started.
    bool take(const std::vector<engine::Point>& outline, bool& encloses, std::vector<engine::Point>& corners);
    // Waits for and drops the triangulations nobody took.
    void clear();
    // Triangulations started and not yet taken or cleared.
    size_t pending() const { return pending_.size(); }

private:
    struct Result {
        bool encloses = false;
        std::vector<engine::Point> corners;
    };
    struct Job {
        std::vector<engine::Point> outline;
        std::promise<Result> result;
    };
    // Shared with the worker thread, which keeps it for as long as it runs.
    struct Queue {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<Job> jobs;
    };
    struct Pending {
        std::vector<engine::Point> outline;
        std::future<Result> result;
    };

    void forgetParentsWork();
    bool startWorker();
    static void work(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_;
    // The process the worker runs in: a forked child has no worker thread.
    pid_t workerProcess_ = 0;
    std::vector<Pending> pending_;
};
