#pragma once
// The application delegate: the spine of the shell.
//
// Start-up (didFinishLaunching), in order: a black key window with an empty placeholder
// screen; light status bar; push registration (alert, badge, sound) and the launch
// options handed to the push client; a push that launched the application is stored and
// held; the push client's custom messages observed; the device model kept under
// "MORA_Advice_Model"; the push holder's "ID" emptied; "HealthReport_SelectedTag" := 0;
// the version check (blocking, bounded by the request time-out); "YHNL_UserName_AddReport"
// removed; StatusBarOffset set; the analytics, share and shop kits set up with the keys
// of the configuration; the report database made; the hidden tab controller made. Then,
// on the first start of this version ("Local_Verson_Code" not above 36), the guide pages;
// otherwise at once the main interface.
//
// Guide pages: one full-screen picture a page and a row of dots; reaching the last
// picture closes the guide and builds the main interface 0.02 s later.
//
// Main interface (loadView): with a stored gesture pattern the lock screen is shown over the
// empty start-up screen, and everything below waits until it is passed (right pattern, or
// its sign-outs); then, or at once without a pattern: the five navigation stacks under the
// tab controller, which becomes the window's root; the sign-in restore (password, or social
// when "IS_ThirdLogin" is 1) starts; the custom tab bar (five buttons, tags 100 to 104,
// 49 pt at the bottom) is built; with a stored mobile and password a splash covers the
// window until the restore answers. So nothing of the member is loaded or shown behind
// the lock.
//
// Restores: "isload" := "0", SignedInAccount::kSignInReplyKey removed, "MY_Account_Money" := "0", then the
// request. Success signs in through LoginAccount; a refusal shows the server's message
// (password) or "登录异常" (social, also when the answer names no account) and leaves the
// member signed out; a transport failure leaves the member signed out but keeps the
// stored account, so the next start restores again.
//
// Sign-outs: every tab's stack goes back to its root at once (the screens opened over
// the roots showed the member's things); the roots forget their own on the same notice.
//
// Pushes: the payload is stored under "Receive_Remote_Notification"; opened (inactive or
// background) it is routed by "YS", in front it is offered in an alert unless the news tab
// is showing. Routing waits until the main interface exists (and the lock is passed);
// nothing is ever presented over the start-up lock.
//
// Everything runs on the main thread. The delegate lives as long as the application.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/GestureLockHost.h"
#include "screens/ShellTabBars.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"

namespace pf {
class ImageView;
class TabBarController;
class View;
class ViewController;
class Window;
}  // namespace pf
class ActivityIndicatorView;
class NewsCategoryButton;

class AppDelegate : public pf::ApplicationDelegate,
                    public ShellTabBars,
                    public GestureLockHost,
                    public pf::ScrollViewDelegate {
public:
    // The running version as the version file counts it, and the guide's version mark.
    static constexpr int kVersionNumber = 37;
    static constexpr const char* kLaunchRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";
    // Alert tags.
    static constexpr int kOptionalUpdateAlert = 3020, kForcedUpdateAlert = 3021, kPushAlert = 3022;

    AppDelegate();
    ~AppDelegate() override;

    // The application's delegate when it is the shell, else null.
    static AppDelegate* shared();

    // ---- application callbacks ----
    bool didFinishLaunching(pf::Application& app, const pf::Dict& launchOptions) override;
    void willResignActive(pf::Application& app) override;
    void didEnterBackground(pf::Application& app) override;
    void willEnterForeground(pf::Application& app) override;
    void didBecomeActive(pf::Application& app) override;
    void didRegisterForRemoteNotifications(pf::Application& app, const pf::Bytes& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(pf::Application& app, const std::string& error) override;
    void didReceiveRemoteNotification(pf::Application& app, const pf::Dict& userInfo) override;
    void didReceiveLocalNotification(pf::Application& app, const pf::Value& notification) override;
    bool openURL(pf::Application& app, const std::string& url, const std::string& sourceApplication) override;

    // ---- what screens use ----
    pf::Window* window() const { return window_.get(); }
    const std::shared_ptr<pf::View>& customTabBar() const { return customTabBar_; }
    const std::shared_ptr<pf::TabBarController>& tabBarController() const { return tabBarController_; }
    // Selects the tab of the button (tag 100 to 104) as a tap does.
    void btnClick(NewsCategoryButton& button);
    // Shows (isHidden false) or hides the red dot of the tab button with that tag.
    void hideOrShowPointView(int tag, bool isHidden);
    // Builds the custom tab bar (again), first the stacks behind it when the start-up lock
    // held them back; the lock screen calls it after unlocking or signing out.
    void createCustomTabBar() override;
    // Presents the gesture-lock screen: 0 check, 1 create, 2 modify, 3 clear.
    void showSudokuLockViewController(int lockViewType) override;
    int btnTag() const { return btnTag_; }
    const std::shared_ptr<pf::ViewController>& lockVc() const { return lockVc_; }

    pf::View* shellCustomTabBar() const override { return customTabBar_.get(); }
    pf::TabBarController* shellTabBarController() const override { return tabBarController_.get(); }
    void shellPressTabButton(int tag) override;
    void shellShowTabDot(int tag, bool shown) override { hideOrShowPointView(tag, !shown); }

    // ---- the steps of start-up ----
    void checkMyAppVerson();
    void LoadwecomeView();
    void loadView();
    void userPrivatePasswordOpened();
    // Every tab's navigation stack back to its root (on a sign-out).
    void backToTabRoots();
    void checkAccountAndLoginWithPassWord();
    void ThirdCheckAccountAndLoginWithPassWord();
    void creatNetView();
    void removeNetView();
    void scrollViewDidScroll(pf::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

    // Picture names of the guide pages and the splash for a screen height.
    static std::vector<std::string> guidePictures(double screenHeight);
    static std::string splashPicture(double screenHeight);

    // ---- pushes ----
    // The receive handler with the application state made explicit.
    void receiveRemoteNotification(const pf::Dict& payload, pf::ApplicationState state);
    // Routes the stored payload by its "YS" (held until the main interface exists).
    void myAPPlicationDidReceiveRemoteNotificationWillDisplayPage();
    void networkDidReceiveMessage(const pf::Notification& notification);
    const std::string& pushAlertText() const { return pushAlertText_; }
    // The push client's tags-and-alias completion: nothing is done with it.
    static void tagsAliasCallback(int, const std::optional<std::set<std::string>>&, const std::optional<std::string>&) {}

    // What is shown while the guide or the restore runs (null otherwise).
    const std::shared_ptr<pf::View>& guideView() const { return guide_; }
    // The guide's picture pages: a page's picture is decoded when the page first comes into
    // view, and every picture goes with the guide.
    const std::vector<std::shared_ptr<pf::ImageView>>& guidePages() const { return guidePages_; }
    const std::shared_ptr<pf::ImageView>& splashView() const { return splash_; }
    bool isMainInterfaceBuilt() const { return mainInterfaceBuilt_; }
    const std::shared_ptr<ActivityIndicatorView>& activityView() const { return activityView_; }

private:
    class Dialogs;
    void removeSplash();
    void showVisibleGuidePictures();
    void prepareActivityView();
    void showToast(const std::string& text);
    // Tells the member once what damaged or unwritable stores lost.
    void tellLosses();
    // The five stacks as the window's root, the sign-in restore and its splash.
    void openTabs();
    // The last screen presented over the root, or the root.
    pf::ViewController* frontController() const;
    void presentFromRoot(const std::shared_ptr<pf::ViewController>& screen);
    void routeHeldPush();
    void routeWhenUncovered(int triesLeft);
    void routePush();
    void setUpKits();
    std::vector<std::shared_ptr<NewsCategoryButton>> tabButtons() const;

    std::shared_ptr<pf::Window> window_;
    std::shared_ptr<pf::TabBarController> tabBarController_;
    std::shared_ptr<pf::View> customTabBar_;
    std::shared_ptr<pf::View> guide_;
    std::shared_ptr<pf::ScrollView> guideScroll_;
    std::vector<std::shared_ptr<pf::ImageView>> guidePages_;
    std::vector<std::string> guidePictureNames_;
    std::shared_ptr<pf::ImageView> splash_;
    std::shared_ptr<ActivityIndicatorView> activityView_;
    std::shared_ptr<pf::ViewController> lockVc_;
    std::shared_ptr<Dialogs> dialogs_;
    // Callbacks that may outlive the delegate are bound to these handles.
    pf::WeakHandles handles_;
    int btnTag_ = 100;
    std::string pushAlertText_;
    bool mainInterfaceBuilt_ = false;
    bool tabsOpened_ = false;
    bool pushHeld_ = false;
};
