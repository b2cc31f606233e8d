/*
 * Forwards the account questions and screens that callers ask for to the classes that do the work.
 * The questions and the sign-out go straight to LoginAccount and CancelLogin, while a screen is
 * built, given what it needs and then pushed on the caller's navigation controller through push.
 * Nothing is kept here between calls; the return code of one sign-in overload goes into user
 * defaults instead.
 */
#include "account/AccountDoors.h"

#include <memory>
#include <string_view>

#include "account/CancelLogin.h"
#include "account/LoginAccount.h"
#include "account/LoginIphoneVC.h"
#include "account/MobileNoViewController.h"
#include "account/PersonalInformation.h"
#include "account/SudokuViewController.h"
#include "account/UserLoginViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"

// Both names must spell the same text, or an observer of one would miss a notice posted under the
// other. The string_view compares characters, and a mismatch stops the build.
static_assert(std::string_view(AccountDoors::kDidSignOutNotification) == CancelLogin::kDidSignOutNotification);

namespace {

// With no navigation controller around the caller nothing opens, and the new screen is released on
// return.
void push(pf::ViewController& from, std::shared_ptr<pf::ViewController> screen) {
    if (auto* nav = from.navigationController()) nav->pushViewController(std::move(screen), true);
}

}  // namespace

bool AccountDoors::isSignedIn() { return LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes(); }

void AccountDoors::signOut() { CancelLogin::didCancelLogin(); }

void AccountDoors::openSignIn(pf::ViewController& from) { push(from, std::make_shared<UserLoginViewController>()); }

void AccountDoors::openSignIn(pf::ViewController& from, const std::string& returnCode) {
    auto& defaults = pf::UserDefaults::standard();
    // Stored before the push, so the code is in place once the sign-in screen exists.
    defaults.setObject(pf::Value(returnCode), "LoginAccount_Success_Back");
    defaults.synchronize();
    openSignIn(from);
}

void AccountDoors::openSignIn(pf::ViewController& from, std::weak_ptr<LoginSuccessDelegate> loginDelegate) {
    auto screen = std::make_shared<UserLoginViewController>();
    screen->setLoginDelegate(std::move(loginDelegate));
    push(from, screen);
}

void AccountDoors::openSignInThen(pf::ViewController& from, std::function<void(const std::any&)> done) {
    auto screen = std::make_shared<UserLoginViewController>();
    screen->setLoginBlock(std::move(done));
    push(from, screen);
}

void AccountDoors::openMobileEntry(pf::ViewController& from) { push(from, std::make_shared<MobileNoViewController>()); }

void AccountDoors::openPersonalInformation(pf::ViewController& from) {
    push(from, std::make_shared<PersonalInformation>());
}

void AccountDoors::openGestureLockSettings(pf::ViewController& from) {
    push(from, std::make_shared<SudokuViewController>());
}

bool AccountDoors::judgePhone() { return LoginAccount::judgePhone(); }

void AccountDoors::openMobileChange(pf::ViewController& from) {
    auto screen = std::make_shared<LoginIphoneVC>();
    screen->setCurtag(1);
    push(from, screen);
}
