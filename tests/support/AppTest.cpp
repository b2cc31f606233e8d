#include "tests/support/AppTest.h"

#include <atomic>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "platform/AppHome.h"
#include "platform/Log.h"

namespace pf::test {

namespace {
std::mutex gHooksMutex;
std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
}  // namespace

void addResetHook(std::function<void()> hook) {
    std::lock_guard lock(gHooksMutex);
    hooks().push_back(std::move(hook));
}

void runResetHooks() {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(gHooksMutex);
        copy = hooks();
    }
    for (auto& h : copy) h();
}

void AppTest::SetUp() {
    static std::atomic<int> counter{0};
    home_ = std::filesystem::temp_directory_path() /
            ("yh-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    AppHome::setRoot(home_);
    Log::setQuiet(true);
    RunLoop::main().reset();
    RunLoop::main().adoptCurrentThreadAsMain();
    RunLoop::main().useVirtualClock(kTestNow);
    runResetHooks();
}

void AppTest::TearDown() {
    RunLoop::main().reset();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
}

}  // namespace pf::test
