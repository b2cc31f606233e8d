/*
 * Puts a test in front of a screen as a person would be: signed in or out, with a window, a
 * navigation stack and services answered locally. SetUp must run before a screen is shown, as it
 * points the services at the stub's server. showAsRoot and showOver install the stack kept in nav,
 * and the finders then search the window by title, placeholder or text. Several helpers call drain
 * so that queued main-queue work has run before the test looks.
 */
#include "tests/support/ScreenTest.h"

#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "services/GetGUID.h"
#include "tests/support/OperatorConfiguration.h"

namespace pf::test {

void signInAs(const Dict& account) {
    auto field = [&](const char* key) -> const std::string* {
        const Value* v = account.find(key);
        return v ? v->string() : nullptr;
    };
    auto& d = UserDefaults::standard();
    d.setObject(Value("1"), "isload");
    const std::string* hybh = field("HYBH");
    // Written even when HYBH is absent, as an empty string, so an earlier account's value does not
    // linger; the mobile number below is left as it was when SJHM is missing.
    d.setObject(Value(hybh ? *hybh : std::string()), "SQL__LOCAL_HYBH");
    if (const std::string* mobile = field("SJHM")) d.setObject(Value(*mobile), "APP_Mobile_Number");
    d.setObject(Value(account), "DoctorDict");
}

void signOutAsTheAccountDoes() {
    auto& d = UserDefaults::standard();
    d.setObject(Value("0"), "isload");
    SignedInAccount::removeSignInReply();
    d.removeObjectForKey(SignedInAccount::kMemberNumberKey);
    d.removeObjectForKey(SignedInAccount::kMobileKey);
    // Posted after the defaults are changed, so observers that read them find the signed-out
    // state.
    NotificationCenter::defaultCenter().post(AccountDoors::kDidSignOutNotification);
    NotificationCenter::defaultCenter().post("YOUZAN_User_LoginOut");
}

void ScreenTest::SetUp() {
    UiTest::SetUp();
    pointServicesAt(server, kOperatorNamespace);
    GetGUID::RefreshGUIDWithString("GUID-1");
}

void ScreenTest::TearDown() {
    nav.reset();
    UiTest::TearDown();
}

std::shared_ptr<NavigationController> ScreenTest::showAsRoot(std::shared_ptr<ViewController> screen, bool barHidden) {
    nav = NavigationController::initWithRootViewController(std::move(screen));
    // Done before the stack goes into the window and without animation, so the screen does not
    // first appear with a bar.
    if (barHidden) nav->setNavigationBarHidden(true, false);
    setRootViewController(window(), nav);
    drain();
    return nav;
}

std::shared_ptr<NavigationController> ScreenTest::showOver(std::shared_ptr<ViewController> below,
                                                           std::shared_ptr<ViewController> screen, bool barHidden,
                                                           bool animated) {
    showAsRoot(std::move(below), barHidden);
    nav->pushViewController(std::move(screen), animated);
    drain();
    return nav;
}

void ScreenTest::useScreen(double width, double height) {
    Screen::main().setSize({width, height});
    window().setFrame(Rect(0, 0, width, height));
}

Button* ScreenTest::button(const std::string& title) {
    return dynamic_cast<Button*>(findView(
        window(),
        [&](const View& v) {
            auto* b = dynamic_cast<const Button*>(&v);
            return b && b->titleForState(ControlState::Normal) == title;
        },
        true));
}

bool ScreenTest::tapButton(const std::string& title) {
    auto* b = button(title);
    // Kept before drain, which may run work that replaces the screen; b is not used after it. A
    // missing button gives false.
    const bool tapped = b && tap(*b);
    drain();
    return tapped;
}

TextField* ScreenTest::field(const std::string& placeholder) {
    return dynamic_cast<TextField*>(findView(window(), [&](const View& v) {
        auto* f = dynamic_cast<const TextField*>(&v);
        return f && f->placeholder() == placeholder;
    }));
}

bool ScreenTest::tapText(const std::string& text) {
    auto* v = findByText(window(), text);
    // No drain here, unlike tapButton: a caller that needs the tap's queued effects drains or
    // waits itself.
    return v && tap(*v);
}

std::string ScreenTest::lastToast() const {
    auto t = toastTexts();
    return t.empty() ? "" : t.back();
}

std::shared_ptr<Image> ScreenTest::shoot(const std::string& name) { return shootWindow(window(), name); }

}  // namespace pf::test
