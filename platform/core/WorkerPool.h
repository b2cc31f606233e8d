#pragma once
// The threads behind SerialQueue and ConcurrentQueue: a queue of work items taken in order by
// a fixed number of worker threads. The destructor lets queued work finish, then joins them.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pf {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the pool is stopped: the work is dropped.
    bool push(std::function<void()> fn);
    // Drops the work not yet begun, lets the items under way finish and joins the threads;
    // work pushed afterwards is dropped. Called from a worker, that worker is not waited for.
    void stop();
    std::size_t size() const { return threads_.size(); }
    // Whether the calling thread is one of the pool's workers.
    bool onWorker() const;

private:
    void loop();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    bool quit_ = false;
    bool stopped_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace pf
