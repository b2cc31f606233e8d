/*
 * Runs queued callables on a fixed set of threads that share one deque under one mutex: push()
 * wakes a worker, the destructor lets the deque drain, and stop() empties it first.
 */
#include "platform/core/WorkerPool.h"

#include <algorithm>

namespace pf {

WorkerPool::WorkerPool(std::size_t threads) {
    // With zero threads, pushed work would never run.
    threads = std::max<std::size_t>(threads, 1);
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    cv_.notify_all();
    // Threads that stop() has joined or detached are no longer joinable and are passed over.
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void WorkerPool::stop() {
    // Outlives the lock below, so dropped callables are destroyed with the mutex free and their
    // destructors may call push().
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = quit_ = true;
        dropped.swap(work_);
    }
    cv_.notify_all();
    const auto self = std::this_thread::get_id();
    for (auto& t : threads_) {
        // A thread joining itself would deadlock.
        if (t.get_id() == self) t.detach();
        else if (t.joinable()) t.join();
    }
}

bool WorkerPool::push(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return false;
        work_.push_back(std::move(fn));
    }
    cv_.notify_one();
    return true;
}

bool WorkerPool::onWorker() const {
    auto self = std::this_thread::get_id();
    return std::any_of(threads_.begin(), threads_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void WorkerPool::loop() {
    for (;;) {
        std::function<void()> fn;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return quit_ || !work_.empty(); });
            if (work_.empty()) return;  // quit with nothing left
            fn = std::move(work_.front());
            work_.pop_front();
        }
        // Runs unlocked, so the item may itself call push() while other workers take work.
        fn();
    }
}

}  // namespace pf
