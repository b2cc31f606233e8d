#include "tests/support/AppTest.h"

#include <atomic>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/AddressBook.h"
#include "platform/AppHome.h"
#include "platform/Application.h"
#include "platform/MenuController.h"
#include "platform/ModalRegistry.h"
#include "platform/Pasteboard.h"
#include "platform/components/ImageDownloader.h"
#include "platform/components/KeyboardManager.h"
#include "platform/components/ProgressHUD.h"
#include "platform/components/ProgressRing.h"
#include "platform/components/Toast.h"
#include "platform/Reachability.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareKit.h"
#include "platform/DateFormatter.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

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
    TimeZone::resetForTesting();
    Locale::resetForTesting();
    UserDefaults::resetForTesting();
    SecureStore::resetForTesting();
    NotificationCenter::resetForTesting();
    Bundle::resetForTesting();
    Device::resetForTesting();
    ::Configuration::resetForTesting();
    Reachability::shared().reset();
    Analytics::resetForTesting();
    PushClient::resetForTesting();
    ShareKit::resetForTesting();
    Application::resetForTesting();
    ModalRegistry::resetForTesting();
    MenuController::resetForTesting();
    Pasteboard::resetForTesting();
    Toast::resetForTesting();
    ProgressRing::resetForTesting();
    ProgressHUD::clearHistory();
    ImageDownloader::resetForTesting();
    KeyboardManager::resetForTesting();
    AddressBook::resetForTesting();
    runResetHooks();
}

void AppTest::TearDown() {
    RunLoop::main().reset();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
}

}  // namespace pf::test
