#pragma once
// The main run loop: one queue of work for the user-interface thread, delayed calls
// and timers, driven by a clock. The application runs it on the real clock; tests switch
// it to a virtual clock and move time with advance(), which fires every due timer and
// delayed call in time order. Posting work is safe from any thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/WorkerPool.h"

namespace pf {

using TimeInterval = double;  // seconds

class RunLoop {
public:
    static RunLoop& main();

    // Clock. Times are seconds since 1970-01-01 00:00:00 UTC.
    void useVirtualClock(TimeInterval start);
    void useRealClock();
    bool isVirtual() const;
    TimeInterval now() const;

    // Work. Each returns an id that cancel() takes; ids are never reused.
    std::uint64_t post(std::function<void()> fn);
    std::uint64_t postAfter(TimeInterval delay, std::function<void()> fn);
    void cancel(std::uint64_t id);

    // Runs every queued item and every scheduled item already due, including those
    // that running them adds; returns how many ran. Never moves a virtual clock.
    std::size_t drain();
    // Virtual clock only: moves time forward to now + seconds, stopping at each due
    // item in order so that it sees the time it was due at.
    void advance(TimeInterval seconds);
    // Virtual clock only: when an item is due at or before `limit`, moves time to the
    // earliest one and runs every item due by then (also those that running them adds);
    // true when it did. Time stays where it is otherwise.
    bool advanceToNextDue(TimeInterval limit);
    // Runs items as they become due until stop(); sleeps between them on the real clock.
    void run();
    void stop();
    // Runs items (and, on the real clock, due timers) until pred() holds or the real
    // time-out passes; waits for work posted by other threads. On a virtual clock it never
    // moves time: it is for waiting on replies from worker threads, not on countdowns.
    bool runUntil(const std::function<bool()>& pred, double realTimeoutSeconds = 10.0);
    // Wakes a runUntil waiting on another thread to ask its question again (what it waits
    // for changed without a post: outside work ended).
    void wake();

    bool isMainThread() const;
    void adoptCurrentThreadAsMain();
    // Drops every queued and scheduled item (a fresh start for a test).
    void reset();
    std::size_t pendingCount() const;

private:
    RunLoop();
    struct Item {
        std::uint64_t id;
        std::function<void()> fn;
    };
    bool runOneLocked(std::unique_lock<std::mutex>& lock, TimeInterval upTo);
    TimeInterval nowLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Item> ready_;
    std::multimap<std::pair<TimeInterval, std::uint64_t>, Item> scheduled_;
    std::uint64_t nextId_ = 1;
    // Counts the posts and wakes: a runUntil that saw it change while asking its question
    // does not wait.
    std::uint64_t wakes_ = 0;
    bool virtual_ = false;
    TimeInterval virtualNow_ = 0;
    bool stopped_ = false;
    std::thread::id mainThread_;
};

// Shorthands for the main queue.
void dispatchMainAsync(std::function<void()> fn);
std::uint64_t dispatchAfter(TimeInterval delay, std::function<void()> fn);

// A one-shot or repeating timer on the main run loop. The run loop keeps a valid timer
// alive; invalidate() stops it for good.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;
    static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, bool repeats, Callback fn);
    ~Timer();

    void invalidate();
    bool isValid() const { return valid_; }
    TimeInterval interval() const { return interval_; }
    // Calls the callback now; a one-shot timer is invalidated by it.
    void fire();

private:
    Timer(TimeInterval interval, bool repeats, Callback fn);
    void schedule(TimeInterval due);

    TimeInterval interval_;
    bool repeats_;
    Callback fn_;
    bool valid_ = true;
    std::uint64_t pending_ = 0;
    TimeInterval due_ = 0;
};

// A serial queue on its own thread. Work runs in order, one item at a time; a result
// goes back to the main thread with dispatchMainAsync. The destructor lets queued work
// finish, then joins the thread.
class SerialQueue {
public:
    explicit SerialQueue(std::string name);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> fn);
    // Runs fn on the queue and waits for it.
    void sync(const std::function<void()>& fn);
    const std::string& name() const { return name_; }

    // The process-wide background queue.
    static SerialQueue& global();
    // A queue that lives as long as the process (never destroyed), made once per name.
    // Such queues are stopped before the process's own objects are torn down: work not yet
    // begun is dropped and the items under way finish, so that no queued work runs against
    // objects already destroyed. The stop runs at the end of `main` (`stopProcessWide`) and,
    // for an exit that does not pass there, from an exit hook.
    static SerialQueue& processWide(const std::string& name);
    static void stopProcessWide();

private:
    std::string name_;
    WorkerPool pool_{1};
};

}  // namespace pf
