#pragma once
// Resets of process-wide state for tests. A singleton with state registers its reset from
// its own source file, once, at start-up:
//
//     namespace {
//     [[maybe_unused]] const bool kReset = pf::TestResets::add([] { PersonManager::resetForTesting(); });
//     }
//
// and the test kit runs every registered reset before each test, so the kit needs to know
// no feature. A program that is not a test never runs them.
#include <functional>

namespace pf {

class TestResets {
public:
    // Adds a reset; answers true so that it can initialise a constant.
    static bool add(std::function<void()> reset);
    // Runs the resets in the order they were added.
    static void runAll();
};

}  // namespace pf
