#include "tests/support/AppTest.h"

#include <atomic>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "app/isPushModel.h"
#include "chat/IMGlobalInfo.h"
#include "family/InstitutionManager.h"
#include "family/ManagerAdminInfo.h"
#include "family/PersonManager.h"
#include "family/RelationManager.h"
#include "foundation/Configuration.h"
#include "foundation/ui/QRBImageAvatarBrowser.h"
#include "foundation/ui/VKNLoadWaiteView.h"
#include "foundation/ui/WPGBaseObject.h"
#include "monitoring/BloodSugarDatabase.h"
#include "monitoring/MonitorDatabase.h"
#include "monitoring/ReadingSync.h"
#include "monitoring/BloodSugarPop.h"
#include "platform/core/AddressBook.h"
#include "platform/core/AppHome.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SecureStore.h"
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
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/ProgressRing.h"
#include "platform/ui/components/Toast.h"
#include "reports/archive/HReportSql3.h"
#include "reports/archive/PhsicalImageManager.h"
#include "reports/archive/PhsicalTxtManager.h"
#include "reports/archive/PhysicalReportManager.h"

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
    Screen::resetForTesting();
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
    PersonManager::resetForTesting();
    RelationManager::resetForTesting();
    InstitutionManager::resetForTesting();
    ManagerAdminInfo::resetForTesting();
    HReportSql3::resetForTesting();
    PhysicalReportManager::resetForTesting();
    PhsicalTxtManager::resetForTesting();
    PhsicalImageManager::resetForTesting();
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
    ::BloodSugarDatabase::resetForTesting();
    ::MonitorDatabase::resetForTesting();
    ::BloodSugarSync::resetForTesting();
    ::BloodPressureSync::resetForTesting();
    ::WPGBaseObject::resetForTesting();
    ::VKNLoadWaiteView::resetForTesting();
    ::QRBImageAvatarBrowser::resetForTesting();
    ::BloodSugarPop::resetForTesting();
    ::IMGlobalInfo::resetForTesting();
    ::isPushModel::resetForTesting();
    runResetHooks();
}

void AppTest::TearDown() {
    RunLoop::main().reset();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
}

}  // namespace pf::test
