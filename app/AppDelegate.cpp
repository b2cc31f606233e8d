#include "app/AppDelegate.h"

#include <cstdio>

#include "account/CancelLogin.h"
#include "account/LoginAccount.h"
#include "app/InstallDoors.h"
#include "app/PushPayload.h"
#include "app/ShellScreens.h"
#include "app/SignInRoutes.h"
#include "app/isPushModel.h"
#include "chat/DeviceDelegateHelper.h"
#include "doors/ChatDoors.h"
#include "doors/PersonalDoors.h"
#include "foundation/Configuration.h"
#include "foundation/CountTimeInterval.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/ActivityIndicatorView.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "foundation/ui/VKNLoadWaiteView.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SecureStore.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/sdk/LocalNotificationCenter.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareKit.h"
#include "platform/sdk/ShopWebKit.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ModalInPresentation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/Toast.h"
#include "platform/core/AppHome.h"
#include "records/HReportSql3.h"
#include "screens/BasesViewController.h"
#include "screens/Theme.h"
#include "services/ClientXMLObject.h"
#include "services/NetworkService.h"
#include "services/NewsListNetWorkService.h"
#include "services/ReplyContracts.h"
#include "services/SoapReply.h"
#include "services/ServiceStore.h"

namespace {

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
std::string config(const char* key) { return Configuration::shared().string(key); }

constexpr double kGuideDotSize = 7;
constexpr double kGuideCloseDelay = 0.02;
constexpr double kNetViewSeconds = 0.5;
constexpr double kRestoreToastSeconds = 3;
// What the start tells when a store found no room on the disk: it kept its file and what it
// could not write is held for the session.
constexpr const char* kStorageFullText = "手机存储空间不足，部分数据未能保存";
constexpr int kHeldPushTries = 20;
constexpr double kHeldPushRetrySeconds = 0.1;
const pf::Color kTabBarLine = pf::Color::rgb(200, 200, 200);

struct TabLayout {
    const char* title;
    const char* image;
    const char* selectedImage;
};
constexpr TabLayout kTabs[] = {
    {"首页", "report_for_tab", "report_select_for_tab"},
    {"资讯", "news_for_tab", "news_select_for_tab"},
    {"商城", "shagncheng", "shagncheng0"},
    {"社区", "forum_for_tab", "forum_select_for_tab"},
    {"我的", "personal_for_tab", "personal_select_for_tab"},
};

// A text that counts as stored: present and none of "", "(null)", "<null>".
bool valid(const std::optional<pf::Value>& v) {
    return v && !v->isNull() && LoginAccount::isValidText(v->description());
}
bool validDefault(const char* key) { return valid(defaults().objectForKey(key)); }
bool storedPassword() { return LoginAccount::isValidText(pf::SecureStore::shared().get(SignInKey::kPassword)); }

std::string hexToken(const pf::Bytes& token) {
    std::string out = "<";
    char buf[3];
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (i && i % 4 == 0) out += ' ';
        std::snprintf(buf, sizeof buf, "%02x", token[i]);
        out += buf;
    }
    return out + ">";
}

}  // namespace

// The alerts of the shell report their buttons here; held weakly by the alerts.
class AppDelegate::Dialogs : public pf::AlertViewDelegate {
public:
    explicit Dialogs(AppDelegate& owner) : owner_(owner) {}
    void clickedButtonAtIndex(pf::AlertView& alert, int index) override {
        switch (alert.tag()) {
            case kOptionalUpdateAlert:
            case kForcedUpdateAlert:
                if (index == 0) pf::Application::shared().openURL(config(ConfigKey::kAppStorePage));
                break;
            case kPushAlert:
                if (index == 0) owner_.myAPPlicationDidReceiveRemoteNotificationWillDisplayPage();
                break;
            default:
                break;
        }
    }

private:
    AppDelegate& owner_;
};

AppDelegate::AppDelegate() : dialogs_(std::make_shared<Dialogs>(*this)) {
    app_doors::installAll();
    sign_in_routes::install();
}

AppDelegate::~AppDelegate() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (guideScroll_) guideScroll_->setDelegate(nullptr);
}

AppDelegate* AppDelegate::shared() { return dynamic_cast<AppDelegate*>(pf::Application::shared().delegate()); }

// ---------------------------------------------------------------- start-up

bool AppDelegate::didFinishLaunching(pf::Application& app, const pf::Dict& launchOptions) {
    window_ = std::make_shared<pf::Window>(pf::Window::screenBounds());
    window_->setBackgroundColor(pf::Color::black());
    window_->makeKeyAndVisible();
    pf::setRootViewController(*window_, std::make_shared<pf::ViewController>());
    // What a damaged or unwritable store lost is told once, once the start has shown its
    // screen (and at any later loss).
    auto tell = handles_.bind([this] { tellLosses(); });
    pf::AppHome::setLossListener([tell] { pf::RunLoop::main().post(tell); });
    pf::RunLoop::main().post(tell);

    const double systemVersion = pf::Device::current().systemVersionFloat();
    if (systemVersion >= 7) app.setStatusBarStyle(pf::StatusBarStyle::LightContent);

    auto push = pf::PushClient::shared();
    // The member's own "off" of the push switch holds across starts.
    if (push && systemVersion >= 6 && !personal_doors::installed().memberTurnedPushOff())
        push->registerForRemoteNotificationTypes(pf::PushClient::Alert | pf::PushClient::Badge | pf::PushClient::Sound);
    if (push) push->setupWithOptions(pf::Value(launchOptions));
    // The doctors' messages, live and waiting, go to the chat's delegate.
    if (auto im = pf::InstantMessagingClient::shared()) im->setDelegate(&DeviceDelegateHelper::sharedInstance());
    if (const pf::Value* launchPush = launchOptions.find(kLaunchRemoteNotificationKey); launchPush && launchPush->dict())
        receiveRemoteNotification(*launchPush->dict(), pf::ApplicationState::Inactive);

    pf::NotificationCenter::defaultCenter().addObserver(
        this, pf::PushClient::kDidReceiveMessageNotification,
        handles_.bind([this](const pf::Notification& n) { networkDidReceiveMessage(n); }));

    if (!validDefault("MORA_Advice_Model"))
        defaults().setObject(pf::Value(pf::Device::current().machineModel()), "MORA_Advice_Model");
    isPushModel::shareInstance().setDicIsPushUserInfo(pf::Dict{{"ID", pf::Value("")}});
    defaults().setInteger(0, "HealthReport_SelectedTag");

    checkMyAppVerson();

    defaults().removeObjectForKey("YHNL_UserName_AddReport");
    StatusBarOffset = systemVersion < 7 ? 0 : 20;
    setUpKits();
    HReportSql3::createHReportSql3DatabaseIfNotExists();

    tabBarController_ = std::make_shared<pf::TabBarController>();
    tabBarController_->tabBar().setHidden(true);

    if (defaults().integerForKey("Local_Verson_Code") > kVersionNumber - 1) {
        loadView();
    } else {
        defaults().setObject(pf::Value(CancelLogin::kNeverUpdated), "HRSQL_Update_Time_Str");
        LoadwecomeView();
    }
    btnTag_ = 100;
    if (defaults().stringForKey("ispushValue") == "1") hideOrShowPointView(104, false);

    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(false);
    keyboard.setEnableAutoToolbar(false);
    return true;
}

void AppDelegate::setUpKits() {
    pf::ImageDownloader::shared().setMaxImageBytes(Configuration::shared().bytes(ConfigKey::kReplyLimitPicture));
    if (auto analytics = pf::Analytics::shared())
        analytics->start(config(ConfigKey::kAnalyticsAppKey), 0, config(ConfigKey::kAnalyticsChannel));
    if (auto share = pf::ShareKit::shared()) {
        share->setAppKey(config(ConfigKey::kAnalyticsAppKey));
        const std::string web = config(ConfigKey::kShareWebAddress);
        share->registerPlatform("wechat", {config(ConfigKey::kWechatAppId), config(ConfigKey::kWechatAppSecret), web});
        share->registerPlatform("qq", {config(ConfigKey::kQQAppId), config(ConfigKey::kQQAppKey), web});
        share->openSingleSignOn(pf::share_target::Sina, config(ConfigKey::kWeiboRedirect));
    }
    if (auto shop = pf::ShopWebKit::shared()) {
        pf::ShopKitSetup setup;
        setup.debugLog = true;
        setup.userAgentKey = config(ConfigKey::kShopUserAgentKey);
        setup.appId = config(ConfigKey::kShopAppId);
        setup.appSecret = config(ConfigKey::kShopAppSecret);
        shop->setUp(setup);
    }
}

void AppDelegate::checkMyAppVerson() {
    const pf::Array result = ClientXMLObject::clientxmlObject().haveNewVersion();
    if (result.empty()) return;
    const pf::Value& record = result[0];
    if (SoapReply::blocking(result).transportError()) return;
    const pf::Value* version = record.get("version");
    if (!version || version->intValue() <= kVersionNumber) return;
    const auto description = record.text("description");
    // The reader trims the field, so a compulsory update reads "true" (with or without the
    // line feed the file carries after it).
    const std::string must = pf::Text::trim(record.text("must").value_or(""));
    std::shared_ptr<pf::AlertView> alert;
    if (must == "true") {
        alert = pf::AlertView::create("更新版本", description, nullptr, "版本升级");
        alert->setTag(kForcedUpdateAlert);
    } else {
        alert = pf::AlertView::create(std::nullopt, description, nullptr, "确定", {"取消"});
        alert->setTag(kOptionalUpdateAlert);
    }
    alert->setDelegate(std::weak_ptr<pf::AlertViewDelegate>(dialogs_));
    alert->show();
}

std::vector<std::string> AppDelegate::guidePictures(double screenHeight) {
    if (screenHeight > 480) return {"help1_6plus.jpg", "new_help2_6plus", "help3_6plus.jpg", "help5_6plus.png", "Default-568h"};
    return {"4s-1", "new_4s_2", "4s-3", "4s-5", "Default"};
}

std::string AppDelegate::splashPicture(double screenHeight) {
    if (screenHeight <= 480) return "iphone4s";
    if (screenHeight == 568) return "iphone5s";
    if (screenHeight == 667) return "iphone6";
    return "iphone6plus";
}

void AppDelegate::LoadwecomeView() {
    defaults().setObject(pf::Value(std::to_string(kVersionNumber)), "Local_Verson_Code");
    const pf::Rect screen = pf::Window::screenBounds();
    const double w = screen.width(), h = window_->bounds().height();
    guide_ = std::make_shared<pf::View>(pf::Rect(0, 20, w, h));
    guide_->setBackgroundColor(pf::Color::whiteColor());
    window_->addSubview(guide_);

    guidePictureNames_ = guidePictures(screen.height());
    const auto& pictures = guidePictureNames_;
    guideScroll_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, w, screen.height()));
    guideScroll_->setBackgroundColor(pf::Color::whiteColor());
    guideScroll_->setPagingEnabled(true);
    guideScroll_->setShowsHorizontalScrollIndicator(false);
    guideScroll_->setDelegate(this);
    guideScroll_->setContentSize(pf::Size{w * double(pictures.size() + 1), h - 45});
    guide_->addSubview(guideScroll_);
    guidePages_.clear();
    for (std::size_t i = 0; i <= pictures.size(); ++i) {
        auto page = std::make_shared<pf::ImageView>(pf::Rect(double(i) * w, 0, w, h));
        if (i < pictures.size()) guidePages_.push_back(page);
        page->setContentMode(pf::ContentMode::AspectFill);
        page->setClipsToBounds(true);
        page->setUserInteractionEnabled(true);
        guideScroll_->addSubview(page);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto dot = std::make_shared<pf::ImageView>(
            pf::Rect(w / 2 - 40 + 20 * double(i), h - 30, kGuideDotSize, kGuideDotSize));
        dot->setImage(pf::Image::imageNamed("focus_white.PNG"));
        dot->setTag(1000 + int(i));
        guide_->addSubview(dot);
    }
    if (auto* first = dynamic_cast<pf::ImageView*>(guide_->viewWithTag(1000)))
        first->setImage(pf::Image::imageNamed("focus_black.PNG"));
    showVisibleGuidePictures();
}

// A page's picture is decoded when part of the page comes into view (a full-screen picture
// is several megabytes decoded); it stays while the guide is up.
void AppDelegate::showVisibleGuidePictures() {
    if (!guideScroll_) return;
    const double left = guideScroll_->contentOffset().x, right = left + guideScroll_->bounds().width();
    for (std::size_t i = 0; i < guidePages_.size(); ++i) {
        auto& page = *guidePages_[i];
        if (page.image() || page.frame().maxX() <= left || page.frame().minX() >= right) continue;
        page.setImage(pf::Image::imageNamed(guidePictureNames_[i]));
    }
}

void AppDelegate::scrollViewDidScroll(pf::ScrollView& scrollView) {
    if (&scrollView == guideScroll_.get() && guide_) showVisibleGuidePictures();
}

void AppDelegate::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    if (&scrollView != guideScroll_.get() || !guide_) return;
    const double w = pf::Window::screenBounds().width();
    const double x = scrollView.contentOffset().x;
    const int page = int(x / w);
    for (auto& v : guide_->subviews())
        if (auto* dot = dynamic_cast<pf::ImageView*>(v.get()); dot && dot->tag() >= 1000)
            dot->setImage(pf::Image::imageNamed(dot->tag() == 1000 + page ? "focus_black.PNG" : "focus_white.PNG"));
    if (x < scrollView.contentSize().width - 2 * w) return;
    window_->setBackgroundColor(pf::Color::whiteColor());
    guideScroll_->setDelegate(nullptr);
    guide_->removeFromSuperview();
    guide_.reset();
    // The scroll view is in its own call here: its pages go, with their pictures, and it
    // itself goes with the delayed step.
    for (auto& page : guidePages_) page->removeFromSuperview();
    guidePages_.clear();
    pf::dispatchAfter(kGuideCloseDelay, handles_.bind([this] {
        guideScroll_.reset();
        loadView();
    }));
}

void AppDelegate::loadView() {
    if (mainInterfaceBuilt_) return;
    // The notices may come from a worker: the handle is made here, on the main thread.
    const pf::WeakHandle handle = handles_.handle();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, "creatNetView", [this, handle](const pf::Notification&) {
        pf::dispatchMainAsync(handle.bind([this] { creatNetView(); }));
    });
    center.addObserver(this, "removeNetView", [this, handle](const pf::Notification&) {
        if (pf::RunLoop::main().isMainThread()) {
            removeNetView();
            return;
        }
        pf::dispatchMainAsync(handle.bind([this] { removeNetView(); }));
    });

    mainInterfaceBuilt_ = true;
    if (LoginAccount::isValidText(pf::SecureStore::shared().get(SignInKey::kGesturePattern))) {
        // The lock stands over the empty start-up screen: the member's screens and the
        // sign-in restore come only once it is passed (createCustomTabBar).
        showSudokuLockViewController(0);
    } else {
        createCustomTabBar();
    }
}

void AppDelegate::openTabs() {
    tabsOpened_ = true;
    userPrivatePasswordOpened();
    if (validDefault(SignedInAccount::kMobileKey) && storedPassword()) {
        splash_ = std::make_shared<pf::ImageView>(window_->bounds());
        splash_->setImage(pf::Image::imageNamed(splashPicture(pf::Window::screenBounds().height())));
        splash_->setContentMode(pf::ContentMode::AspectFill);
        splash_->setClipsToBounds(true);
        splash_->setUserInteractionEnabled(true);  // nothing below takes a finger meanwhile
        window_->addSubview(splash_);
    }
}

void AppDelegate::userPrivatePasswordOpened() {
    std::vector<std::shared_ptr<pf::ViewController>> stacks;
    auto roots = ShellScreens::makeTabRoots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        auto nav = pf::NavigationController::initWithRootViewController(roots[i]);
        if (i == 0 || i == 1 || i == 3) nav->setNavigationBarHidden(true);
        if (i == 4 && pf::Device::current().systemVersionFloat() >= 7 && nav->interactivePopGestureRecognizer())
            nav->interactivePopGestureRecognizer()->setEnabled(false);
        stacks.push_back(nav);
    }
    tabBarController_->setViewControllers(stacks);
    // The restore starts signed out before the first tab root comes into view (a root reads
    // the sign-in as it appears): the previous run's sign-in counts only once the restore
    // has answered, so the report home does nothing of the member meanwhile.
    if (defaults().integerForKey("IS_ThirdLogin") == 1) ThirdCheckAccountAndLoginWithPassWord();
    else checkAccountAndLoginWithPassWord();
    pf::setRootViewController(*window_, tabBarController_);
    // The screens opened over the tab roots show what the member had open (his wallet, a
    // chat, a circle, his plans): a sign-out takes every stack back to its root at once, and
    // each root forgets what it showed of him on the same notice.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, CancelLogin::kDidSignOutNotification, handles_.bind([this](const pf::Notification&) { backToTabRoots(); }));
}

void AppDelegate::backToTabRoots() {
    if (!tabBarController_) return;
    // What is presented over the tabs (a pushed report's screen, a message page, a picker
    // over his photo) shows the member's things and goes at once, with its busy covers in
    // its views; only a screen a person cannot go back from (the start-up lock, which
    // leaves by itself) stays. This runs within the sign-out, before anything opens the
    // sign-in form, so the form is never taken away.
    pf::ViewController* host = tabBarController_.get();
    while (pf::ModalInPresentation::holds(host->presentedViewController().get()))
        host = host->presentedViewController().get();
    if (host->presentedViewController()) host->dismissViewControllerAnimated(false);
    // The wait over the whole window belongs to a screen that is gone now.
    VKNLoadWaiteView::dismiss();
    for (const auto& stack : tabBarController_->viewControllers())
        if (auto* nav = dynamic_cast<pf::NavigationController*>(stack.get()); nav && nav->viewControllers().size() > 1)
            nav->popToRootViewControllerAnimated(false);
}

std::vector<std::shared_ptr<NewsCategoryButton>> AppDelegate::tabButtons() const {
    std::vector<std::shared_ptr<NewsCategoryButton>> out;
    if (!customTabBar_) return out;
    for (auto& v : customTabBar_->subviews())
        if (auto b = std::dynamic_pointer_cast<NewsCategoryButton>(v); b && b->tag() >= 100 && b->tag() <= 104)
            out.push_back(b);
    return out;
}

void AppDelegate::createCustomTabBar() {
    if (!tabsOpened_) openTabs();
    defaults().setBool(false, "RELATE_REPORT_IDENTIFY");
    const pf::Rect screen = pf::Window::screenBounds();
    if (customTabBar_) customTabBar_->removeFromSuperview();
    customTabBar_ = std::make_shared<pf::View>(
        pf::Rect(0, screen.height() - theme::kTabBarHeight, screen.width(), theme::kTabBarHeight));
    customTabBar_->setBackgroundColor(pf::Color::whiteColor());
    window_->addSubview(customTabBar_);
    auto line = std::make_shared<pf::View>(pf::Rect(0, 0, screen.width(), 0.4));
    line->setBackgroundColor(kTabBarLine);
    customTabBar_->addSubview(line);
    const double w = screen.width() / 5;
    for (int i = 0; i < 5; ++i) {
        auto button = std::make_shared<NewsCategoryButton>(pf::Rect(i * w, 0, w, theme::kTabBarHeight));
        button->setTag(100 + i);
        button->createTabbarButtonWithTitle(kTabs[i].title, kTabs[i].image);
        NewsCategoryButton* raw = button.get();
        button->addTarget(this, [this, raw](pf::Control&) { btnClick(*raw); }, pf::ControlEvents::TouchUpInside);
        customTabBar_->addSubview(button);
    }
    if (auto first = tabButtons(); !first.empty()) {
        first[0]->setSelected(true);
        first[0]->changeImage(kTabs[0].selectedImage);
    }
    if (splash_) window_->bringSubviewToFront(splash_.get());
    routeHeldPush();
}

void AppDelegate::btnClick(NewsCategoryButton& button) {
    btnTag_ = button.tag();
    for (auto& b : tabButtons()) {
        b->setSelected(false);
        b->changeImage(kTabs[b->tag() - 100].image);
    }
    button.setSelected(true);
    if (btnTag_ >= 100 && btnTag_ <= 104) button.changeImage(kTabs[btnTag_ - 100].selectedImage);
    if (tabBarController_) tabBarController_->setSelectedIndex(btnTag_ - 100);
}

void AppDelegate::shellPressTabButton(int tag) {
    if (!customTabBar_) return;
    if (auto* button = dynamic_cast<NewsCategoryButton*>(customTabBar_->viewWithTag(tag))) btnClick(*button);
}

void AppDelegate::hideOrShowPointView(int tag, bool isHidden) {
    for (auto& b : tabButtons())
        if (b->tag() == tag) b->showCirclePointWithNotiCount(isHidden);
}

void AppDelegate::showSudokuLockViewController(int lockViewType) {
    lockVc_ = ShellScreens::makeLockScreen(lockViewType);
    if (!lockVc_) {
        // Without a lock screen to show, the tab bar is built as after an unlock.
        createCustomTabBar();
        return;
    }
    if (auto root = pf::rootViewController(*window_)) root->presentViewController(lockVc_, false);
}

// ---------------------------------------------------------------- restores

void AppDelegate::prepareActivityView() {
    if (!activityView_) activityView_ = std::make_shared<ActivityIndicatorView>(window_->bounds());
    if (activityView_->superview() != window_.get()) window_->addSubview(activityView_);
    window_->sendSubviewToBack(activityView_.get());
}

void AppDelegate::removeSplash() {
    if (!splash_) return;
    splash_->removeFromSuperview();
    splash_.reset();
}

void AppDelegate::tellLosses() {
    // A store the disk could not write kept its file: the member is told his phone's storage
    // is full, beside whatever was lost.
    const bool full = pf::AppHome::takeStorageFull();
    const std::vector<std::string> losses = pf::AppHome::takeLosses();
    if (losses.empty() && !full) return;
    std::string names;
    for (const auto& what : losses) names += (names.empty() ? "" : "、") + what;
    std::string text = full ? kStorageFullText : "";
    if (!losses.empty()) text += (text.empty() ? "" : "\n") + std::string("本地数据出错，已丢失：") + names;
    showToast(text);
}

void AppDelegate::showToast(const std::string& text) {
    auto root = pf::rootViewController(*window_);
    pf::View& host = root && root->view() ? *root->view() : static_cast<pf::View&>(*window_);
    BaseScreen::toastOver(host, text, kRestoreToastSeconds);
}

void AppDelegate::checkAccountAndLoginWithPassWord() {
    defaults().setObject(pf::Value("0"), "isload");
    SignedInAccount::removeSignInReply();
    defaults().setObject(pf::Value("0"), "MY_Account_Money");
    if (validDefault(SignedInAccount::kMobileKey) && storedPassword()) {
        const auto mobile = SignedInAccount::mobile();
        const auto password = pf::SecureStore::shared().get(SignInKey::kPassword);
        NetworkService::shareNetworkService().GetUserLoginedInfoWithSJHM(
            mobile, password,
            handles_.bind([this, mobile, password](ServiceResult<pf::Value> result) {
                // A failed exchange: the member stays signed out for this run and is told so;
                // the stored account stays for the next start (no answer is no reason to
                // forget it).
                if (result.transportError()) {
                    removeSplash();
                    return showToast(result.failureText(BaseScreen::kNetworkFailureMild));
                }
                defaults().removeObjectForKey("AllMember_UpdateTime_List");
                removeSplash();
                if (!result) return showToast(result.failureText(BaseScreen::kNetworkFailureMild));
                LoginAccount::loginAccountUserInformationDictionary(*result.value(), mobile, password);
            }));
    }
    prepareActivityView();
}

void AppDelegate::ThirdCheckAccountAndLoginWithPassWord() {
    defaults().setObject(pf::Value("0"), "isload");
    SignedInAccount::removeSignInReply();
    defaults().setObject(pf::Value("0"), "MY_Account_Money");
    NewsListNetWorkService::shareNewsListNetWorkService().thirdLoginWithDLType(
        defaults().integerForKey("DLType"), pf::SecureStore::shared().get(SignInKey::kAccessToken),
        defaults().stringForKey("OpenId"), std::nullopt, std::nullopt, std::nullopt,
        handles_.bind([this](const pf::Value& answer) {
            removeSplash();
            const pf::Value* account = answer.get("HYJBXX");
            // Success on this interface (never the operator's refusal) naming an account.
            const bool accepted = reply_contracts::verdictOf(answer, reply_contracts::kSocialSignIn).kind ==
                                  ReplyVerdict::Kind::Success;
            if (accepted && account && account->isDict() && !account->text("HYBH").value_or("").empty()) {
                LoginAccount::thirdLoginAccountUserInformationDictionary(*account, account->text("SJHM"));
                return;
            }
            showToast("登录异常");
        }),
        handles_.bind([this](const pf::HttpError&) {
            // The member stays signed out for this run and is told so; the stored social
            // account stays for the next start.
            removeSplash();
            showToast(BaseScreen::kNetworkFailureMild);
        }));
    prepareActivityView();
}

void AppDelegate::creatNetView() {
    if (!activityView_ || !window_) return;
    window_->bringSubviewToFront(activityView_.get());
    activityView_->setHidden(false);
    activityView_->start();
    activityView_->show();
    pf::dispatchAfter(kNetViewSeconds, handles_.bind([this] { removeNetView(); }));
}

void AppDelegate::removeNetView() {
    if (!activityView_ || !window_) return;
    window_->sendSubviewToBack(activityView_.get());
    activityView_->setHidden(true);
    activityView_->dismiss();
    activityView_->stop();
}

// ---------------------------------------------------------------- life cycle

void AppDelegate::willResignActive(pf::Application&) { pf::Log::write("applicationWillResignActive"); }

void AppDelegate::didEnterBackground(pf::Application& app) {
    app.setApplicationIconBadgeNumber(0);
    auto& messages = DeviceDelegateHelper::sharedInstance();
    messages.setIsB2F(true);
    messages.setPreDate(std::nullopt);
}

void AppDelegate::willEnterForeground(pf::Application&) {
    // Only what was already delivered goes; the plans' scheduled reminders stay.
    pf::LocalNotificationCenter::shared().removeAllDeliveredNotifications();
}

void AppDelegate::didBecomeActive(pf::Application& app) {
    if (app.applicationIconBadgeNumber() > 0) app.setApplicationIconBadgeNumber(0);
    if (CountTimeInterval::countTimeInterValUseLastTime(ServiceStore::loginKeyTime())) {
        ServiceStore::removeLoginKey();
        defaults().setObject(pf::Value("0"), "isload");
    }
}

bool AppDelegate::openURL(pf::Application&, const std::string&, const std::string&) {
    // The share kit handles no returning addresses in this build.
    return false;
}

// ---------------------------------------------------------------- pushes

void AppDelegate::didRegisterForRemoteNotifications(pf::Application&, const pf::Bytes& deviceToken) {
    if (auto push = pf::PushClient::shared()) push->registerDeviceToken(deviceToken);
    if (auto im = pf::InstantMessagingClient::shared()) im->registerDeviceToken(deviceToken);
    pf::Log::write("我的设备deviceToken: " + hexToken(deviceToken));
}

void AppDelegate::didFailToRegisterForRemoteNotifications(pf::Application&, const std::string& error) {
    pf::Log::write("注册失败，无法获取设备 ID, 具体错误: " + error);
}

void AppDelegate::didReceiveRemoteNotification(pf::Application& app, const pf::Dict& userInfo) {
    receiveRemoteNotification(userInfo, app.applicationState());
}

void AppDelegate::receiveRemoteNotification(const pf::Dict& payload, pf::ApplicationState state) {
    defaults().setObject(pf::Value(payload), "Receive_Remote_Notification");
    defaults().synchronize();
    if (auto push = pf::PushClient::shared()) push->handleRemoteNotification(pf::Value(payload));

    pushAlertText_ = PushPayload::read(pf::Value(payload)).alertText;

    if (state != pf::ApplicationState::Active) {
        myAPPlicationDidReceiveRemoteNotificationWillDisplayPage();
        return;
    }
    if (btnTag_ == 101) return;
    auto dialog = pf::AlertView::create("悠衡家园消息", pushAlertText_, nullptr, "查看", {"取消"});
    dialog->setTag(kPushAlert);
    dialog->setDelegate(std::weak_ptr<pf::AlertViewDelegate>(dialogs_));
    dialog->show();
}

void AppDelegate::myAPPlicationDidReceiveRemoteNotificationWillDisplayPage() {
    // Before the main interface (and its lock) is passed, the push waits for it.
    if (!customTabBar_) {
        pushHeld_ = true;
        return;
    }
    routePush();
}

void AppDelegate::routeHeldPush() {
    if (!pushHeld_) return;
    pushHeld_ = false;
    pf::dispatchMainAsync(handles_.bind([this] { routeWhenUncovered(kHeldPushTries); }));
}

void AppDelegate::routeWhenUncovered(int triesLeft) {
    // After an unlock the lock screen is still leaving; route once the root presents nothing.
    auto root = pf::rootViewController(*window_);
    if (root && root->presentedViewController() && triesLeft > 0) {
        pf::dispatchAfter(kHeldPushRetrySeconds,
                          handles_.bind([this, triesLeft] { routeWhenUncovered(triesLeft - 1); }));
        return;
    }
    routePush();
}

pf::ViewController* AppDelegate::frontController() const {
    auto root = window_ ? pf::rootViewController(*window_) : nullptr;
    pf::ViewController* front = root.get();
    while (front && front->presentedViewController()) front = front->presentedViewController().get();
    return front;
}

void AppDelegate::presentFromRoot(const std::shared_ptr<pf::ViewController>& screen) {
    // On top of whatever the root already presents, so the page is never dropped.
    if (auto* host = frontController(); host && screen) host->presentViewController(screen, false);
}

void AppDelegate::routePush() {
    // Nothing is shown over the start-up lock; the push waits until it is passed.
    if (pf::ModalInPresentation::holds(frontController())) {
        pushHeld_ = true;
        return;
    }
    const PushPayload payload =
        PushPayload::read(defaults().objectForKey("Receive_Remote_Notification").value_or(pf::Value()));
    const std::string& kind = payload.kind;
    if (kind == "Report") {
        if (!LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes()) return;
        NewsListNetWorkService::shareNewsListNetWorkService().commitNotificationURLGiveWebServiceUseUrl(
            payload.address, SignedInMember::stored().memberNumber, SignedInAccount::mobile(),
            defaults().stringForKey("Rand"), [](ServiceResult<pf::Value>) {});
        defaults().setObject(pf::Value("1"), "YHNL_UserName_AddReport");
        if (auto screen = ShellScreens::makeFindReportScreen("push")) {
            if (customTabBar_) customTabBar_->setHidden(true);
            presentFromRoot(screen);
        }
    } else if (kind == "Z") {
        isPushModel::shareInstance().setDicIsPushUserInfo(pf::Dict{{"ID", pf::Value(payload.ID)}});
        if (tabBarController_) tabBarController_->setSelectedIndex(1);
        if (auto* button = dynamic_cast<NewsCategoryButton*>(window_->viewWithTag(101))) btnClick(*button);
    } else if (kind == "TZ" || kind == "XX") {
        // Nothing to show.
    } else {
        if (customTabBar_) customTabBar_->setHidden(true);
        presentFromRoot(ShellScreens::makePushWebPage(payload.address, pushAlertText_, "push"));
    }
}

void AppDelegate::networkDidReceiveMessage(const pf::Notification& notification) {
    const pf::Value& info = notification.userInfo;
    const pf::Value extras = info.get("extras") ? *info.get("extras") : pf::Value(pf::Dict{});
    const std::string time = pf::DateFormatter::formatDate(pf::Date::now(), "HH:mm:ss");
    pf::Log::write("收到自定义消息:" + time + "\ntitle:" + info.text("title").value_or("(null)") +
                   "\ncontent:" + info.text("content").value_or("(null)") + "\nextra:" + pf::Json::write(extras) + "\n");
    if (extras.text("YS") == "F") {
        defaults().setObject(pf::Value("1"), "ispushValue");
        hideOrShowPointView(104, false);
    }
}

void AppDelegate::didReceiveLocalNotification(pf::Application&, const pf::Value& notification) {
    if (auto push = pf::PushClient::shared()) push->showLocalNotificationAtFront(notification, std::nullopt);
    pf::SystemSound::vibrate();
}
