#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/core/WorkerPool.h"
#include "tests/support/AppTest.h"

using namespace pf;

class RunLoopTest : public pf::test::AppTest {};

TEST_F(RunLoopTest, SixtyTickCountdownFiresInOrderOnTheVirtualClock) {
    int left = 60;
    std::vector<TimeInterval> tickTimes;
    std::vector<int> shown;
    bool finished = false;
    auto timer = Timer::scheduledTimer(1.0, true, [&](Timer& t) {
        tickTimes.push_back(Date::now().timeIntervalSince1970());
        --left;
        shown.push_back(left);
        if (left == 0) {
            t.invalidate();
            finished = true;
        }
    });
    advance(30);
    EXPECT_EQ(shown.size(), 30u);
    EXPECT_FALSE(finished);
    advance(40);
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(timer->isValid());
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(shown[i], 59 - i);
        EXPECT_DOUBLE_EQ(tickTimes[i], pf::test::kTestNow + i + 1);
    }
    EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970(), pf::test::kTestNow + 70);
}

TEST_F(RunLoopTest, DelayedCallsRunInTimeOrderAndCanBeCancelled) {
    std::vector<int> order;
    dispatchAfter(3, [&] { order.push_back(3); });
    auto id = dispatchAfter(2, [&] { order.push_back(2); });
    dispatchAfter(1, [&] { order.push_back(1); });
    dispatchMainAsync([&] { order.push_back(0); });
    RunLoop::main().cancel(id);
    drain();
    EXPECT_EQ(order, (std::vector<int>{0}));
    advance(5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3}));
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndInvalidatedTimerNever) {
    int a = 0, b = 0;
    auto one = Timer::scheduledTimer(2, false, [&](Timer&) { ++a; });
    auto never = Timer::scheduledTimer(1, true, [&](Timer&) { ++b; });
    never->invalidate();
    advance(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(one->isValid());
}

TEST_F(RunLoopTest, RepeatingTimerThatFellBehindFiresOnceAndKeepsItsBeat) {
    std::vector<TimeInterval> fired;
    auto timer = Timer::scheduledTimer(1.0, true, [&](Timer&) { fired.push_back(Date::now().timeIntervalSince1970()); });
    // The main thread was busy for 10.5 seconds (a blocking call): ten firing times passed.
    RunLoop::main().useVirtualClock(pf::test::kTestNow + 10.5);
    drain();
    EXPECT_EQ(fired.size(), 1u);
    advance(1.0);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_DOUBLE_EQ(fired[1], pf::test::kTestNow + 11);
    timer->invalidate();
}

TEST_F(RunLoopTest, SerialQueueRunsInOrderAndResultsHopToMain) {
    SerialQueue q("test");
    std::vector<int> seen;
    std::atomic<bool> done{false};
    bool onMain = false;
    for (int i = 0; i < 5; ++i) q.async([&, i] { seen.push_back(i); });
    q.async([&] {
        dispatchMainAsync([&] {
            onMain = RunLoop::main().isMainThread();
            done = true;
        });
    });
    ASSERT_TRUE(waitFor([&] { return done.load(); }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RunLoopTest, AStoppedPoolFinishesTheItemUnderWayAndDropsTheRest) {
    // How a process-wide queue ends at exit: the decode under way finishes, the ones still
    // queued never run against objects the exit has torn down.
    WorkerPool pool(1);
    std::promise<void> started, release;
    std::atomic<int> ran{0};
    pool.push([&] {
        started.set_value();
        release.get_future().wait();
        ++ran;
    });
    for (int i = 0; i < 3; ++i) pool.push([&] { ran += 10; });
    started.get_future().wait();
    std::thread stopper([&] { pool.stop(); });
    // Once the pool refuses work it has dropped what was queued; only then the first item ends.
    while (pool.push([&] { ran += 100; })) std::this_thread::yield();
    release.set_value();
    stopper.join();
    EXPECT_EQ(ran.load(), 1);
    pool.stop();  // a second stop, and the destructor after it, find nothing left to join
    EXPECT_EQ(ran.load(), 1);
}

TEST_F(RunLoopTest, WorkThatHeldTheLastReferenceMayTouchTheRunLoopFromDestructors) {
    // A screen whose views cancel their pending work when they go, released by the
    // transition that held it last.
    struct CancelsOnDestruction {
        std::uint64_t pending = pf::RunLoop::main().postAfter(5, [] {});
        ~CancelsOnDestruction() {
            pf::RunLoop::main().cancel(pending);
            pf::RunLoop::main().post([] {});
        }
    };
    auto held = std::make_shared<CancelsOnDestruction>();
    pf::RunLoop::main().post([held] {});
    held.reset();
    EXPECT_EQ(drain(), 2u);  // the work, then what the destructor posted
}
