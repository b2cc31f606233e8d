/*
 * Hands work to a worker pool, calling OutsideWork::begin when an item is queued and
 * OutsideWork::end once it has run. apply sends its helpers down the same path; they and the
 * caller draw indices from one counter, and the caller blocks until the finished calls add up to
 * the count. global shares one instance across the process.
 */
#include "platform/core/ConcurrentQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/core/OutsideWork.h"

namespace pf {

ConcurrentQueue::ConcurrentQueue(std::string name, std::size_t threads) : name_(std::move(name)), pool_(threads) {}

ConcurrentQueue::~ConcurrentQueue() = default;

void ConcurrentQueue::async(std::function<void()> fn) {
    OutsideWork::begin();
    pool_.push([fn = std::move(fn)] {
        fn();
        OutsideWork::end();
    });
}

void ConcurrentQueue::apply(std::size_t count, const std::function<void(std::size_t)>& fn) {
    if (count == 0) return;
    // Workers and the caller take indices from one counter; the caller waits for the rest.
    struct Shared {
        std::atomic<std::size_t> next{0};
        std::mutex m;
        std::condition_variable cv;
        std::size_t done = 0;
    };
    // Shared ownership lets a helper start after apply has returned: it draws an index at or past
    // count, so it leaves fn, captured by reference, untouched.
    auto shared = std::make_shared<Shared>();
    auto drainIndices = [shared, count, &fn] {
        std::size_t finished = 0;
        for (std::size_t i; (i = shared->next.fetch_add(1)) < count; ++finished) fn(i);
        std::lock_guard l(shared->m);
        shared->done += finished;
        if (shared->done == count) shared->cv.notify_all();
    };
    std::size_t helpers = std::min(count, pool_.size());
    for (std::size_t i = 0; i < helpers; ++i) async(drainIndices);
    drainIndices();
    std::unique_lock l(shared->m);
    shared->cv.wait(l, [&] { return shared->done == count; });
}

ConcurrentQueue& ConcurrentQueue::global() {
    // Never destroyed: work may still be queued while the process ends.
    static ConcurrentQueue* q =
        new ConcurrentQueue("global.concurrent", std::max(2u, std::thread::hardware_concurrency()));
    return *q;
}

}  // namespace pf
