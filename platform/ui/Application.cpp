/*
 * Holds the state of the single application object and turns outside events into delegate calls
 * and posted notifications. Where a life-cycle step changes state_, it does so before telling the
 * delegate and then posting, so both see the new state, and a step that does not apply returns
 * silently. The keyboard code works out what the keyboard area holds for a responder, places it in
 * that responder's window, records the new frame and then announces it. Windows are plain pointers
 * that are not owned here, so removeWindow() has to run before a window is destroyed.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {
// Schemes are stored in lower case because schemeOf() lowers the URL's scheme before the lookup; a
// set given to setOpenableSchemes() needs the same.
const std::set<std::string> kDefaultSchemes = {"http", "https", "tel", "telprompt", "sms", "mailto", "itms-apps"};
}

Application::Application() : schemes_(kDefaultSchemes) {}

Application& Application::shared() {
    static Application app;
    return app;
}

void Application::resetForTesting() {
    Application& a = shared();
    a.delegate_ = nullptr;
    a.state_ = ApplicationState::Inactive;
    a.launched_ = false;
    a.keyWindow_ = nullptr;
    a.opened_.clear();
    a.schemes_ = kDefaultSchemes;
    a.registeredRemote_ = false;
    a.notificationTypes_ = 0;
    a.notificationsAllowed_ = true;
    a.unregistrations_ = 0;
    a.statusBarStyle_ = StatusBarStyle::Default;
    a.statusBarHidden_ = false;
    a.badge_ = 0;
    a.networkActivity_ = false;
    a.idleTimerDisabled_ = false;
    a.keyboardVisible_ = false;
    a.keyboardFrame_ = Rect();
    // keyboardVisible_ is already false here, so a keyboardWillDisappear() set off by resigning
    // returns early and posts no hide notices. That is why the keyboard window is told to hide
    // separately below.
    if (View* fr = View::currentFirstResponder()) fr->resignFirstResponder();
    if (a.keyboardWindow_) a.keyboardWindow_->hideKeyboard();
    a.keyboardWindow_ = nullptr;
    a.automaticAccessory_ = nullptr;
}

// The application ends the responder chain.
Responder* Application::nextResponder() { return nullptr; }

void Application::post(const std::string& name, Value userInfo) {
    NotificationCenter::defaultCenter().post(name, this, std::move(userInfo));
}

// The delegate's answer is only passed back: the launch notice is posted and the application
// becomes active even when it is false. Without a delegate the result is true.
bool Application::launch(const Dict& options) {
    launched_ = true;
    bool ok = delegate_ ? delegate_->didFinishLaunching(*this, options) : true;
    post("UIApplicationDidFinishLaunchingNotification", Value(options));
    becomeActive();
    return ok;
}

void Application::resignActive() {
    if (state_ != ApplicationState::Active) return;
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->willResignActive(*this);
    post("UIApplicationWillResignActiveNotification");
}

void Application::becomeActive() {
    if (state_ == ApplicationState::Active) return;
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->didBecomeActive(*this);
    post("UIApplicationDidBecomeActiveNotification");
}

void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    // From Active this gives the resign callback and notice before the background ones. From
    // Inactive it does nothing and only the background pair follows.
    resignActive();
    state_ = ApplicationState::Background;
    if (delegate_) delegate_->didEnterBackground(*this);
    post("UIApplicationDidEnterBackgroundNotification");
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    // The delegate and observers see Inactive during the foreground step; becomeActive() then
    // moves on to Active with its own callback and notice.
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->willEnterForeground(*this);
    post("UIApplicationWillEnterForegroundNotification");
    becomeActive();
}

void Application::terminate() {
    if (delegate_) delegate_->willTerminate(*this);
    post("UIApplicationWillTerminateNotification");
}

static std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s = url.substr(0, colon);
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return "";
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool Application::canOpenURL(const std::string& url) const {
    std::string s = schemeOf(url);
    return !s.empty() && schemes_.count(s) > 0;
}

bool Application::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    opened_.push_back(url);
    return true;
}

bool Application::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
    return delegate_ ? delegate_->openURL(*this, url, sourceApplication) : false;
}

void Application::deliverDeviceToken(const Bytes& token) {
    registeredRemote_ = true;
    if (delegate_) delegate_->didRegisterForRemoteNotifications(*this, token);
}

void Application::deliverRegistrationError(const std::string& error) {
    if (delegate_) delegate_->didFailToRegisterForRemoteNotifications(*this, error);
}

void Application::deliverRemoteNotification(const Dict& userInfo) {
    if (delegate_) delegate_->didReceiveRemoteNotification(*this, userInfo);
}

void Application::deliverLocalNotification(const Value& notification) {
    if (delegate_) delegate_->didReceiveLocalNotification(*this, notification);
}

void Application::openLocalNotification(const Value& notification) {
    // These are the steps of enterForeground() without its final becomeActive(), which has to wait
    // until the notification is delivered. When the application is already active, only the
    // delivery happens.
    if (state_ == ApplicationState::Background) {
        state_ = ApplicationState::Inactive;
        if (delegate_) delegate_->willEnterForeground(*this);
        post("UIApplicationWillEnterForegroundNotification");
    }
    deliverLocalNotification(notification);
    becomeActive();
}

Value Application::rectValue(Rect r) {
    return Value(Dict{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}});
}

// The reverse of rectValue(). A missing key or a value that is not a dictionary gives nullopt, but
// a missing or non-numeric member inside it reads as 0.
std::optional<Rect> Application::rectFromUserInfo(const Value& userInfo, const std::string& key) {
    const Value* v = userInfo.get(key);
    if (!v || !v->isDict()) return std::nullopt;
    auto num = [&](const char* k) {
        const Value* n = v->get(k);
        return n && n->isNumber() ? n->doubleValue() : 0.0;
    };
    return Rect(num("x"), num("y"), num("width"), num("height"));
}

// An input view's height replaces the standard 216, and an accessory's height is added to either.
// On a screen 568 high, no input view and a 44-high accessory give h = 260 and a frame starting at
// y = 308.
Application::KeyboardContent Application::keyboardContentFor(View* responder) {
    Rect screen = Window::screenBounds();
    KeyboardContent c;
    double h = kKeyboardHeight;
    if (responder) {
        c.input = responder->inputView();
        c.accessory = responder->inputAccessoryView();
        // The automatic bar is asked for only when the responder brings no accessory of its own.
        if (!c.accessory && automaticAccessory_) c.accessory = automaticAccessory_(*responder);
        if (c.input) h = c.input->frame().height();
        if (c.accessory) h += c.accessory->frame().height();
    }
    c.frame = Rect(0, screen.height() - h, screen.width(), h);
    return c;
}

void Application::placeKeyboard(View* responder, const KeyboardContent& content) {
    Window* w = responder ? responder->window() : nullptr;
    // When the responder is in another window, or in none, the previous window must drop its
    // keyboard first, or two windows could show one.
    if (keyboardWindow_ && keyboardWindow_ != w) keyboardWindow_->hideKeyboard();
    keyboardWindow_ = w;
    if (!w) return;
    // The window may sit anywhere on the screen; the keyboard is at the screen's bottom.
    Rect inWindow = content.frame.offsetBy(-w->frame().x(), -w->frame().y());
    // For example, a keyboard at screen y 352 in a window placed at y 20 is laid at y 332 in that
    // window.
    w->showKeyboard(content.input, content.accessory, inWindow);
}

namespace {
// What the keyboard notifications carry.
Value keyboardInfo(Rect begin, Rect end) {
    return Value(Dict{{"UIKeyboardFrameBeginUserInfoKey", Application::rectValue(begin)},
                      {"UIKeyboardFrameEndUserInfoKey", Application::rectValue(end)},
                      {"UIKeyboardAnimationDurationUserInfoKey", Application::kKeyboardAnimationDuration},
                      {"UIKeyboardAnimationCurveUserInfoKey", 7}});
}
// The four notices of the keyboard showing or hiding ("Show", "Hide"), in the platform's order.
void postKeyboardNotices(const Value& info, std::string_view change) {
    auto& nc = NotificationCenter::defaultCenter();
    const std::string will = "UIKeyboardWill" + std::string(change) + "Notification";
    const std::string did = "UIKeyboardDid" + std::string(change) + "Notification";
    nc.post("UIKeyboardWillChangeFrameNotification", nullptr, info);
    nc.post(will, nullptr, info);
    nc.post("UIKeyboardDidChangeFrameNotification", nullptr, info);
    nc.post(did, nullptr, info);
}

}  // namespace

void Application::postKeyboardShown(Rect begin, Rect end) {
    Value info = keyboardInfo(begin, end);
    // State is updated before posting, so an observer that asks for isKeyboardVisible() or
    // keyboardFrame() gets the new values.
    keyboardVisible_ = true;
    keyboardFrame_ = end;
    postKeyboardNotices(info, "Show");
}

void Application::keyboardWillAppear(View* responder) {
    KeyboardContent content = keyboardContentFor(responder);
    placeKeyboard(responder, content);
    Rect screen = Window::screenBounds();
    // The start frame has the final size but sits just below the screen: 216 high on a 568-high
    // screen, it moves from y 568 to y 352.
    Rect begin(0, screen.height(), screen.width(), content.frame.height());
    postKeyboardShown(begin, content.frame);
}

void Application::keyboardResponderChanged(View* responder) {
    if (!keyboardVisible_) {
        keyboardWillAppear(responder);
        return;
    }
    KeyboardContent content = keyboardContentFor(responder);
    placeKeyboard(responder, content);
    // The content is placed again even when the frame is equal, because the new responder may have
    // different input views. Notices go out only for a changed frame, with the old one as the
    // start.
    if (content.frame != keyboardFrame_) postKeyboardShown(keyboardFrame_, content.frame);
}

void Application::keyboardWillDisappear() {
    if (!keyboardVisible_) return;
    Rect screen = Window::screenBounds();
    // Taken before keyboardFrame_ is cleared below, since the notices still need the old frame as
    // their start.
    Rect begin = keyboardFrame_;
    Rect end(0, screen.height(), begin.width(), begin.height());
    Value info = keyboardInfo(begin, end);
    // Cleared before the window and the observers are told, so a nested call stops at the check
    // above and the hide notices go out once.
    keyboardVisible_ = false;
    keyboardFrame_ = Rect();
    if (keyboardWindow_) keyboardWindow_->hideKeyboard();
    keyboardWindow_ = nullptr;
    postKeyboardNotices(info, "Hide");
}

void Application::addWindow(Window* w) {
    // Adding a window twice keeps its first place in the list.
    if (std::find(windows_.begin(), windows_.end(), w) == windows_.end()) windows_.push_back(w);
}

void Application::removeWindow(Window* w) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
    // Key status passes to the most recently added window left: with A, B and C listed and C key,
    // removing C makes B key. Removing a window that is not key leaves the key window alone.
    if (keyWindow_ == w) keyWindow_ = windows_.empty() ? nullptr : windows_.back();
    if (keyboardWindow_ == w) keyboardWindow_ = nullptr;
}

}  // namespace pf
