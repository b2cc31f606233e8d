/*
 * Gives each test the same starting point, although the state it uses is shared by the whole
 * process. Set-up makes a new home folder, readies the main run loop, resets the platform
 * singletons and at last runs the resets that other code registered. Tear-down reports table
 * faults gathered during the test, drops what is still queued and deletes the folder. A new
 * platform singleton with state needs its reset added here, or its state leaks into the next test.
 */
#include "tests/support/AppTest.h"

#include <atomic>
#include <unistd.h>

#include "platform/core/AddressBook.h"
#include "platform/core/AppHome.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SecureStore.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlCache.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/CodeCaptureSession.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/sdk/LocalNotificationCenter.h"
#include "platform/sdk/PaymentPlugin.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareKit.h"
#include "platform/sdk/ShopWebKit.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/ProgressRing.h"
#include "platform/ui/components/Toast.h"

namespace pf::test {

void AppTest::SetUp() {
    // The process number keeps test binaries running side by side apart, and the counter does so
    // for tests within one binary: the third test of process 4711 gets yh-test-4711-2.
    static std::atomic<int> counter{0};
    home_ = std::filesystem::temp_directory_path() /
            ("yh-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process numbers come round again, so a folder left by a killed run may bear this name. These
    // calls throw on failure, which stops a test from starting in a stale or missing folder.
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    // Set ahead of the resets, so that one which looks up the home finds the new folder and not
    // the last test's.
    AppHome::setRoot(home_);
    Log::setQuiet(true);
    RunLoop::main().reset();
    // Thread and clock are set after the loop's reset, so that the reset cannot undo them.
    RunLoop::main().adoptCurrentThreadAsMain();
    RunLoop::main().useVirtualClock(kTestNow);
    TimeZone::resetForTesting();
    Locale::resetForTesting();
    UserDefaults::resetForTesting();
    SecureStore::resetForTesting();
    AppHome::resetLossesForTesting();
    NotificationCenter::resetForTesting();
    Bundle::resetForTesting();
    Device::resetForTesting();
    Screen::resetForTesting();
    Reachability::shared().reset();
    Analytics::resetForTesting();
    PushClient::resetForTesting();
    ShareKit::resetForTesting();
    Application::resetForTesting();
    ModalRegistry::resetForTesting();
    MenuController::resetForTesting();
    Pasteboard::resetForTesting();
    TableView::resetForTesting();
    // Must follow the table's own reset to hold for the coming test.
    TableView::keepUpdatesForTesting(true);
    Toast::resetForTesting();
    ProgressRing::resetForTesting();
    ProgressHUD::clearHistory();
    ImageDownloader::resetForTesting();
    KeyboardManager::resetForTesting();
    AddressBook::resetForTesting();
    UrlCache::resetForTesting();
    InstantMessagingClient::resetForTesting();
    CameraAccess::resetForTesting();
    PhotoLibrary::resetForTesting();
    ImagePickerController::resetForTesting();
    CodeCaptureSession::resetForTesting();
    LocalNotificationCenter::resetForTesting();
    SystemSound::resetForTesting();
    ShopWebKit::resetForTesting();
    PaymentPlugin::resetForTesting();
    // Each singleton of the application registered its own reset.
    TestResets::runAll();
}

// ADD_FAILURE does not leave the function, so every fault is reported and the clean-up below still
// runs.
void AppTest::TearDown() {
    // A table told of rows that do not add up to its data source's counts: a phone refuses it.
    for (const std::string& fault : TableView::countFaults()) ADD_FAILURE() << fault;
    // Only after the faults have been read, since the reset starts the tables afresh.
    TableView::resetForTesting();
    RunLoop::main().reset();
    // With an error code the removal does not throw: a folder that cannot be deleted stays behind
    // without failing the test.
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
}

}  // namespace pf::test
