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

    void push(std::function<void()> fn);
    std::size_t size() const { return threads_.size(); }
    // Whether the calling thread is one of the pool's workers.
    bool onWorker() const;

private:
    void loop();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace pf
