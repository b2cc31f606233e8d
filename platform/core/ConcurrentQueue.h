#pragma once
// A concurrent queue: work items start in the order they were queued and run side by side
// on a small pool of worker threads. Use it for independent background work that reports
// back with dispatchMainAsync; work that must not overlap belongs on a SerialQueue.
// The destructor lets queued work finish, then joins the workers.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pf {

class ConcurrentQueue {
public:
    ConcurrentQueue(std::string name, std::size_t threads);
    ~ConcurrentQueue();
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

    void async(std::function<void()> fn);
    // Runs fn(0) ... fn(count - 1) on the workers (and the calling thread) and returns when
    // all of them have finished.
    void apply(std::size_t count, const std::function<void(std::size_t)>& fn);
    const std::string& name() const { return name_; }
    std::size_t threadCount() const { return threads_.size(); }

    // The process-wide concurrent queue of default priority.
    static ConcurrentQueue& global();

private:
    void loop();
    std::string name_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace pf
