#pragma once
// A concurrent queue: work items start in the order they were queued and run side by side
// on a small pool of worker threads. Use it for independent background work that reports
// back with dispatchMainAsync; work that must not overlap belongs on a SerialQueue.
// The destructor lets queued work finish, then joins the workers.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/WorkerPool.h"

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
    std::size_t threadCount() const { return pool_.size(); }

    // The process-wide concurrent queue of default priority.
    static ConcurrentQueue& global();

private:
    std::string name_;
    WorkerPool pool_;
};

}  // namespace pf
