// Waiting until the application has nothing left to do at the current time: the due work,
// the transfers in flight and the background jobs, never a quiet period and never the clock.
#include "platform/core/OutsideWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/Http.h"
#include "tests/support/AppTest.h"
#include "tests/support/LoopbackServer.h"

using namespace pf;

class OutsideWorkTest : public test::AppTest {};

TEST_F(OutsideWorkTest, ASlowTransferIsWaitedForAndWhatItStartsToo) {
    test::LoopbackServer server;
    // Slower than any quiet period a driver would wait for between two requests.
    server.answer("/slow", 200, "text/plain", "first", {}, 0.4);
    server.answer("/next", 200, "text/plain", "second", {}, 0.2);
    std::vector<std::string> arrived;
    auto fetch = [&](const std::string& path, std::function<void(std::string)> then) {
        Http::runInBackground([url = server.url(path), then] {
            HttpResponse r = Http::sendSynchronous(HttpRequest(url));
            std::string body(r.body.begin(), r.body.end());
            dispatchMainAsync([then, body] { then(body); });
        });
    };
    fetch("/slow", [&](std::string body) {
        arrived.push_back(body);
        // The answer's handling asks for more, on a background queue and over the network.
        SerialQueue::global().async([&] { dispatchMainAsync([&] { arrived.push_back("job"); }); });
        fetch("/next", [&](std::string more) { arrived.push_back(more); });
    });
    const TimeInterval before = RunLoop::main().now();
    ASSERT_TRUE(OutsideWork::runMainLoopUntilIdle(10));
    EXPECT_EQ(arrived.size(), 3u);
    EXPECT_EQ(arrived.front(), "first");
    EXPECT_EQ(OutsideWork::count(), 0u);
    EXPECT_EQ(RunLoop::main().now(), before) << "the virtual clock stays where it was";
}

TEST_F(OutsideWorkTest, LaterTimersAreNotWaitedForAndDueOnesRun) {
    bool due = false, later = false;
    dispatchAfter(0, [&] { due = true; });
    dispatchAfter(30, [&] { later = true; });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(OutsideWork::runMainLoopUntilIdle(10));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(due);
    EXPECT_FALSE(later) << "a timer of the future waits for the clock, not for the driver";
}

TEST_F(OutsideWorkTest, AJobThatDoesNotEndIsWaitedForOnlyUntilTheTimeOut) {
    std::promise<void> release;
    SerialQueue::global().async([held = release.get_future().share()] { held.wait(); });
    EXPECT_FALSE(OutsideWork::runMainLoopUntilIdle(0.2));
    release.set_value();
    EXPECT_TRUE(OutsideWork::runMainLoopUntilIdle(10));
    EXPECT_EQ(OutsideWork::count(), 0u);
}
