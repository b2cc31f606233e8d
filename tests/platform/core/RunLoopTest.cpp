#include <atomic>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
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

// A closure whose captures stop a timer when they go (a view that owns its pulse timer)
// is let go with the loop unlocked: the drain goes on instead of blocking.
TEST_F(RunLoopTest, WhatARunItemHeldMayUseTheLoopWhenItGoes) {
    struct StopsTimer {
        std::shared_ptr<Timer> timer;
        ~StopsTimer() { timer->invalidate(); }
    };
    int ticks = 0;
    auto holder = std::make_shared<StopsTimer>();
    holder->timer = Timer::scheduledTimer(1, true, [&](Timer&) { ++ticks; });
    auto timer = holder->timer;
    dispatchMainAsync([holder] { (void)holder; });
    holder.reset();
    drain();
    EXPECT_FALSE(timer->isValid());
    advance(3);
    EXPECT_EQ(ticks, 0);
}
