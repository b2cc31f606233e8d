#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/core/ConcurrentQueue.h"
#include "platform/core/RunLoop.h"
#include "tests/support/AppTest.h"

using namespace pf;

class ConcurrentQueueTest : public pf::test::AppTest {};

TEST_F(ConcurrentQueueTest, WorkRunsSideBySideAndReportsToTheMainQueue) {
    ConcurrentQueue queue("test", 3);
    // Three items that each wait for the others prove they run at the same time.
    std::atomic<int> arrived{0};
    std::mutex m;
    std::set<std::thread::id> threads;
    std::vector<int> results;
    for (int i = 0; i < 3; ++i) {
        queue.async([&, i] {
            ++arrived;
            while (arrived.load() < 3) std::this_thread::yield();
            {
                std::lock_guard lock(m);
                threads.insert(std::this_thread::get_id());
            }
            dispatchMainAsync([&, i] { results.push_back(i); });
        });
    }
    ASSERT_TRUE(waitFor([&] { return results.size() == 3; }));
    EXPECT_EQ(threads.size(), 3u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(ConcurrentQueueTest, ApplyCoversEveryIndexOnceAndWaits) {
    std::vector<std::atomic<int>> hits(200);
    ConcurrentQueue::global().apply(hits.size(), [&](std::size_t i) { ++hits[i]; });
    for (auto& h : hits) EXPECT_EQ(h.load(), 1);
    ConcurrentQueue::global().apply(0, [](std::size_t) { FAIL(); });
    EXPECT_GE(ConcurrentQueue::global().threadCount(), 2u);
}

TEST_F(ConcurrentQueueTest, DestructionFinishesQueuedWork) {
    std::atomic<int> done{0};
    {
        ConcurrentQueue queue("short", 2);
        for (int i = 0; i < 50; ++i) queue.async([&] { ++done; });
    }
    EXPECT_EQ(done.load(), 50);
}
