#pragma once
// Base fixture for tests that touch the application's state: a fresh application home
// in a temporary folder, the main run loop on a virtual clock at a fixed moment, and a
// quiet console. Platform singletons with state register a reset here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/RunLoop.h"

namespace pf::test {

// 2016-06-15 10:00:00 in Beijing (02:00:00 UTC): a fixed "now" for every test.
constexpr TimeInterval kTestNow = 1465956000.0;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path home() const { return home_; }
    // Runs queued main-queue work without moving the clock.
    std::size_t drain() { return RunLoop::main().drain(); }
    // Moves the virtual clock forward, firing what falls due on the way.
    void advance(TimeInterval seconds) { RunLoop::main().advance(seconds); }
    // Waits (in real time, bounded) for work posted by other threads, e.g. replies. The bound
    // only matters when the awaited thing never comes; it is wide, since sanitizer builds on a
    // loaded machine answer many times slower than a person would notice.
    bool waitFor(const std::function<bool()>& pred, double seconds = 30.0) {
        return RunLoop::main().runUntil(pred, seconds);
    }

private:
    std::filesystem::path home_;
};

}  // namespace pf::test
