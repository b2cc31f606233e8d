#include "platform/core/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/core/OutsideWork.h"

namespace pf {

static TimeInterval realNow() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

RunLoop& RunLoop::main() {
    static RunLoop* loop = new RunLoop();  // lives for the process, like the platform's
    return *loop;
}

void RunLoop::useVirtualClock(TimeInterval start) {
    std::lock_guard lock(mutex_);
    virtual_ = true;
    virtualNow_ = start;
}

void RunLoop::useRealClock() {
    std::lock_guard lock(mutex_);
    virtual_ = false;
}

bool RunLoop::isVirtual() const {
    std::lock_guard lock(mutex_);
    return virtual_;
}

TimeInterval RunLoop::nowLocked() const { return virtual_ ? virtualNow_ : realNow(); }

TimeInterval RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return nowLocked();
}

std::uint64_t RunLoop::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = nextId_++;
    ready_.push_back({id, std::move(fn)});
    ++wakes_;
    cv_.notify_all();
    return id;
}

std::uint64_t RunLoop::postAfter(TimeInterval delay, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = nextId_++;
    if (delay < 0) delay = 0;
    scheduled_.emplace(std::make_pair(nowLocked() + delay, id), Item{id, std::move(fn)});
    ++wakes_;
    cv_.notify_all();
    return id;
}

void RunLoop::cancel(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    for (auto it = ready_.begin(); it != ready_.end(); ++it) {
        if (it->id == id) {
            ready_.erase(it);
            return;
        }
    }
    for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
        if (it->second.id == id) {
            scheduled_.erase(it);
            return;
        }
    }
}

// Runs the next item: queued work first, then the earliest scheduled item due at or
// before upTo. The lock is released while the item runs.
bool RunLoop::runOneLocked(std::unique_lock<std::mutex>& lock, TimeInterval upTo) {
    std::function<void()> fn;
    if (!ready_.empty()) {
        fn = std::move(ready_.front().fn);
        ready_.pop_front();
    } else if (!scheduled_.empty() && scheduled_.begin()->first.first <= upTo) {
        auto it = scheduled_.begin();
        if (virtual_ && it->first.first > virtualNow_) virtualNow_ = it->first.first;
        fn = std::move(it->second.fn);
        scheduled_.erase(it);
    } else {
        return false;
    }
    lock.unlock();
    fn();
    // What the item captured goes before the lock is taken again: its destructors may
    // cancel timers of this loop (a screen's layers with their animations).
    fn = nullptr;
    lock.lock();
    return true;
}

std::size_t RunLoop::drain() {
    std::unique_lock lock(mutex_);
    std::size_t n = 0;
    while (runOneLocked(lock, nowLocked())) ++n;
    return n;
}

void RunLoop::advance(TimeInterval seconds) {
    std::unique_lock lock(mutex_);
    if (!virtual_) return;
    TimeInterval target = virtualNow_ + seconds;
    while (runOneLocked(lock, target)) {
    }
    if (virtualNow_ < target) virtualNow_ = target;
}

bool RunLoop::advanceToNextDue(TimeInterval limit) {
    std::unique_lock lock(mutex_);
    if (!virtual_ || scheduled_.empty() || scheduled_.begin()->first.first > limit) return false;
    const TimeInterval due = std::max(virtualNow_, scheduled_.begin()->first.first);
    virtualNow_ = due;
    while (runOneLocked(lock, due)) {
    }
    return true;
}

void RunLoop::run() {
    std::unique_lock lock(mutex_);
    stopped_ = false;
    while (!stopped_) {
        if (runOneLocked(lock, nowLocked())) continue;
        if (!scheduled_.empty() && !virtual_) {
            TimeInterval wait = scheduled_.begin()->first.first - realNow();
            cv_.wait_for(lock, std::chrono::duration<double>(wait > 0 ? wait : 0));
        } else {
            cv_.wait(lock);
        }
    }
}

void RunLoop::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    cv_.notify_all();
}

bool RunLoop::runUntil(const std::function<bool()>& pred, double realTimeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeoutSeconds);
    std::unique_lock lock(mutex_);
    for (;;) {
        while (runOneLocked(lock, nowLocked())) {
            lock.unlock();
            bool done = pred();
            lock.lock();
            if (done) return true;
        }
        const std::uint64_t seen = wakes_;
        lock.unlock();
        bool done = pred();
        lock.lock();
        if (done) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Work posted (or a wake) while the question was asked is run at once.
        if (wakes_ == seen) cv_.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void RunLoop::wake() {
    std::lock_guard lock(mutex_);
    ++wakes_;
    cv_.notify_all();
}

bool RunLoop::isMainThread() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == mainThread_;
}

void RunLoop::adoptCurrentThreadAsMain() {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

void RunLoop::reset() {
    std::deque<Item> ready;
    std::multimap<std::pair<TimeInterval, std::uint64_t>, Item> scheduled;
    {
        std::lock_guard lock(mutex_);
        ready.swap(ready_);
        scheduled.swap(scheduled_);
        stopped_ = false;
    }
    // Items are destroyed outside the lock: their captures may post or cancel work.
}

namespace {
std::atomic<std::size_t> gOutsideWork{0};
}  // namespace

void OutsideWork::begin() { ++gOutsideWork; }

void OutsideWork::end() {
    std::size_t n = gOutsideWork.load();
    while (n > 0 && !gOutsideWork.compare_exchange_weak(n, n - 1)) {
    }
    // The main loop may be waiting for the count to fall.
    RunLoop::main().wake();
}

std::size_t OutsideWork::count() { return gOutsideWork.load(); }

bool OutsideWork::runMainLoopUntilIdle(double realTimeoutSeconds) {
    auto& loop = RunLoop::main();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeoutSeconds);
    for (;;) {
        // The count is read before the queue is run: work that ended before this read had
        // posted its result already, so an empty run after it means nothing is left.
        const bool noneOut = count() == 0;
        if (loop.drain() == 0 && noneOut) return true;
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        // Wakes on the next item posted from another thread (or after a short while).
        if (!noneOut) loop.runUntil([] { return count() == 0; }, std::min(left, 0.02));
    }
}

std::size_t RunLoop::pendingCount() const {
    std::lock_guard lock(mutex_);
    return ready_.size() + scheduled_.size();
}

void dispatchMainAsync(std::function<void()> fn) { RunLoop::main().post(std::move(fn)); }

std::uint64_t dispatchAfter(TimeInterval delay, std::function<void()> fn) {
    return RunLoop::main().postAfter(delay, std::move(fn));
}

// ---- Timer ----

Timer::Timer(TimeInterval interval, bool repeats, Callback fn)
    : interval_(interval > 0.0001 ? interval : 0.0001), repeats_(repeats), fn_(std::move(fn)) {}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Callback fn) {
    std::shared_ptr<Timer> t(new Timer(interval, repeats, std::move(fn)));
    t->schedule(RunLoop::main().now() + t->interval_);
    return t;
}

void Timer::schedule(TimeInterval due) {
    due_ = due;
    std::shared_ptr<Timer> self = shared_from_this();  // the run loop keeps a valid timer alive
    TimeInterval delay = due - RunLoop::main().now();
    pending_ = RunLoop::main().postAfter(delay, [self] {
        self->pending_ = 0;
        if (!self->valid_) return;
        if (self->repeats_) {
            // Scheduled from the planned time, not the actual one; firing times already
            // missed (a long call on the main thread) are skipped, so a late timer fires
            // once rather than in a burst.
            TimeInterval next = self->due_ + self->interval_;
            TimeInterval now = RunLoop::main().now();
            if (next <= now) next += (std::floor((now - next) / self->interval_) + 1) * self->interval_;
            self->schedule(next);
        }
        self->fire();
    });
}

void Timer::fire() {
    if (!valid_) return;
    if (!repeats_) valid_ = false;
    Callback fn = fn_;  // the callback may invalidate the timer and drop fn_
    fn(*this);
    if (!valid_) fn_ = nullptr;
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    if (pending_) {
        RunLoop::main().cancel(pending_);
        pending_ = 0;
    }
    fn_ = nullptr;
}

// ---- SerialQueue ----

SerialQueue::SerialQueue(std::string name) : name_(std::move(name)) {}

SerialQueue::~SerialQueue() = default;

void SerialQueue::async(std::function<void()> fn) {
    OutsideWork::begin();
    const bool queued = pool_.push([fn = std::move(fn)] {
        fn();
        OutsideWork::end();
    });
    if (!queued) OutsideWork::end();
}

void SerialQueue::sync(const std::function<void()>& fn) {
    if (pool_.onWorker()) {  // already on this queue: run in place rather than wait on ourselves
        fn();
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    OutsideWork::begin();
    const bool queued = pool_.push([&] {
        fn();
        OutsideWork::end();
        std::lock_guard l(m);
        done = true;
        cv.notify_all();
    });
    if (!queued) {  // a stopped queue: the process is ending, the work runs here
        OutsideWork::end();
        fn();
        return;
    }
    std::unique_lock l(m);
    cv.wait(l, [&] { return done; });
}

namespace {

struct ProcessWideQueues {
    std::mutex mutex;
    std::vector<std::pair<std::string, SerialQueue*>> queues;
    bool hooked = false;
};

ProcessWideQueues& processWideQueues() {
    static ProcessWideQueues* queues = new ProcessWideQueues;
    return *queues;
}

}  // namespace

SerialQueue& SerialQueue::global() { return processWide("global"); }

SerialQueue& SerialQueue::processWide(const std::string& name) {
    ProcessWideQueues& all = processWideQueues();
    std::lock_guard lock(all.mutex);
    for (auto& [n, q] : all.queues)
        if (n == name) return *q;
    if (!all.hooked) {
        all.hooked = true;
        std::atexit([] { stopProcessWide(); });
    }
    all.queues.emplace_back(name, new SerialQueue(name));
    return *all.queues.back().second;
}

void SerialQueue::stopProcessWide() {
    std::vector<SerialQueue*> queues;
    {
        ProcessWideQueues& all = processWideQueues();
        std::lock_guard lock(all.mutex);
        for (auto& [n, q] : all.queues) queues.push_back(q);
    }
    for (SerialQueue* q : queues) q->pool_.stop();
}

}  // namespace pf
