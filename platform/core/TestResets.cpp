/*
 * Keeps the registered resets in one process-wide list guarded by a mutex; both are built on first
 * use, because registrations may run while other source files' statics are still being
 * initialised.
 */
#include "platform/core/TestResets.h"

#include <mutex>
#include <vector>

namespace pf {

namespace {
std::mutex& resetsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

bool TestResets::add(std::function<void()> reset) {
    std::lock_guard lock(resetsMutex());
    resets().push_back(std::move(reset));
    return true;
}

void TestResets::runAll() {
    // Running a copy outside the lock lets a reset call add() without deadlocking.
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(resetsMutex());
        copy = resets();
    }
    for (auto& reset : copy) reset();
}

}  // namespace pf
