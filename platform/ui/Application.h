#pragma once
// The application object: life cycle and its delegate, windows, the keyboard, URL
// opening, remote and local notification delivery, and the status-bar / badge state.
// Life-cycle steps post the platform's notifications on the default notification centre.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Responder.h"

namespace pf {

class Application;
class View;
class Window;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application&, const Dict& launchOptions) { (void)launchOptions; return true; }
    virtual void willResignActive(Application&) {}
    virtual void didEnterBackground(Application&) {}
    virtual void willEnterForeground(Application&) {}
    virtual void didBecomeActive(Application&) {}
    virtual void willTerminate(Application&) {}
    virtual void didRegisterForRemoteNotifications(Application&, const Bytes& deviceToken) { (void)deviceToken; }
    virtual void didFailToRegisterForRemoteNotifications(Application&, const std::string& error) { (void)error; }
    virtual void didReceiveRemoteNotification(Application&, const Dict& userInfo) { (void)userInfo; }
    // A local notification: "alertBody", "fireDate", "soundName", "userInfo".
    virtual void didReceiveLocalNotification(Application&, const Value& notification) { (void)notification; }
    virtual bool openURL(Application&, const std::string& url, const std::string& sourceApplication) {
        (void)url, (void)sourceApplication;
        return false;
    }
};

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };

class Application : public Responder {
public:
    static Application& shared();
    // Back to a fresh, not launched application (tests).
    static void resetForTesting();

    ApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(ApplicationDelegate* d) { delegate_ = d; }
    Responder* nextResponder() override;

    // ---- life cycle (driven by the runner and by tests) ----
    bool launch(const Dict& options = {});
    void resignActive();
    void enterBackground();  // resigns active first when active
    void enterForeground();  // and becomes active again
    void becomeActive();
    void terminate();
    ApplicationState applicationState() const { return state_; }

    // ---- windows ----
    Window* keyWindow() const { return keyWindow_; }
    const std::vector<Window*>& windows() const { return windows_; }

    // ---- URLs ----
    // Records the URL when its scheme can be opened; false otherwise.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void setOpenableSchemes(std::set<std::string> schemes) { schemes_ = std::move(schemes); }
    // Another application opening ours with a URL: asks the delegate.
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication = "");

    // ---- notifications ----
    void registerForRemoteNotifications() { registeredRemote_ = true; }
    bool isRegisteredForRemoteNotifications() const { return registeredRemote_; }
    void registerUserNotificationSettings(unsigned types) { notificationTypes_ = types; }
    unsigned userNotificationTypes() const { return notificationTypes_; }
    // The notification permission as the member set it in the phone's settings: the kinds
    // of notification the application may show now (badge 1, sound 2, alert 4), all of them
    // unless switched off there. Tests and the runner's `notifications on|off` change it.
    unsigned currentUserNotificationTypes() const { return notificationsAllowed_ ? 7u : 0u; }
    void setNotificationsAllowedInSettings(bool allowed) { notificationsAllowed_ = allowed; }
    // Unregisters from remote notifications; each call is recorded.
    void unregisterForRemoteNotifications() {
        registeredRemote_ = false;
        ++unregistrations_;
    }
    int remoteUnregistrations() const { return unregistrations_; }
    void deliverDeviceToken(const Bytes& token);
    void deliverRegistrationError(const std::string& error);
    void deliverRemoteNotification(const Dict& userInfo);
    void deliverLocalNotification(const Value& notification);
    // The member opened a shown local notification: from the background the application
    // comes to the front and receives it while still inactive, then becomes active.
    void openLocalNotification(const Value& notification);

    // ---- status bar, badge, activity ----
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle s) { statusBarStyle_ = s; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool h) { statusBarHidden_ = h; }
    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int n) { badge_ = n; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
    void setNetworkActivityIndicatorVisible(bool v) { networkActivity_ = v; }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool d) { idleTimerDisabled_ = d; }

    // ---- keyboard ----
    bool isKeyboardVisible() const { return keyboardVisible_; }
    // The keyboard's frame in screen coordinates while it is shown.
    Rect keyboardFrame() const { return keyboardFrame_; }
    // Reads a rectangle the keyboard notifications carry under a key.
    static std::optional<Rect> rectFromUserInfo(const Value& userInfo, const std::string& key);
    static Value rectValue(Rect r);
    static constexpr double kKeyboardHeight = 216;
    static constexpr double kKeyboardAnimationDuration = 0.25;

    // Every change of the keyboard's frame (coming up, going down, a taller or shorter
    // input view) posts UIKeyboardWillChangeFrameNotification before the will-show or
    // will-hide notification and UIKeyboardDidChangeFrameNotification after it, with the
    // same user info (begin and end frames in screen coordinates, duration, curve).
    // Called by the views when the first responder brings the keyboard up or takes it away,
    // and when another text-entry view takes over while it is up (the keyboard area shows
    // the new responder's input views; a changed frame is announced again, as on a phone).
    void keyboardWillAppear(View* responder);
    void keyboardWillDisappear();
    void keyboardResponderChanged(View* responder);
    // A bar laid above the keyboard for responders without an input accessory view of
    // their own (a keyboard helper's automatic toolbar); empty: none.
    void setAutomaticInputAccessory(std::function<std::shared_ptr<View>(View& responder)> provider) {
        automaticAccessory_ = std::move(provider);
    }
    // Called by windows.
    void addWindow(Window* w);
    void removeWindow(Window* w);
    void setKeyWindow(Window* w) { keyWindow_ = w; }

private:
    Application();
    // What the keyboard area holds for a responder, and its frame on the screen.
    struct KeyboardContent {
        std::shared_ptr<View> input, accessory;
        Rect frame;
    };
    KeyboardContent keyboardContentFor(View* responder);
    void placeKeyboard(View* responder, const KeyboardContent& content);
    void postKeyboardShown(Rect begin, Rect end);
    void post(const std::string& name, Value userInfo = Value());

    ApplicationDelegate* delegate_ = nullptr;
    ApplicationState state_ = ApplicationState::Inactive;
    bool launched_ = false;
    Window* keyWindow_ = nullptr;
    std::vector<Window*> windows_;
    std::vector<std::string> opened_;
    std::set<std::string> schemes_;
    bool registeredRemote_ = false;
    unsigned notificationTypes_ = 0;
    bool notificationsAllowed_ = true;
    int unregistrations_ = 0;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    int badge_ = 0;
    bool networkActivity_ = false;
    bool idleTimerDisabled_ = false;
    bool keyboardVisible_ = false;
    Rect keyboardFrame_;
    Window* keyboardWindow_ = nullptr;
    std::function<std::shared_ptr<View>(View&)> automaticAccessory_;
};

}  // namespace pf
