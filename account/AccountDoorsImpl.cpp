/*
 * Supplies the account's doors as an object that other features reach through the
 * AccountDoors::Doors interface, and signs the member out when the services report an ended
 * session. installDoors hands over the one FeatureDoors object and then starts the observing. The
 * doors hold no state of their own: they read the sign-in state from LoginAccount and
 * SignedInAccount and push freshly built screens on the caller's navigation controller. The
 * observer ends a session through the same CancelLogin call as the signOut door.
 */
#include "account/AccountDoorsImpl.h"

#include <memory>
#include <string_view>

#include "account/CancelLogin.h"
#include "account/LoginAccount.h"
#include "account/LoginIphoneVC.h"
#include "account/MobileNoViewController.h"
#include "account/PersonalInformation.h"
#include "account/SudokuViewController.h"
#include "account/UserLoginViewController.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/Toast.h"
#include "records/MemberListAwaited.h"
#include "services/ServiceResult.h"
#include "services/ServiceStore.h"

static_assert(std::string_view(AccountDoors::kDidSignOutNotification) == CancelLogin::kDidSignOutNotification);

namespace {

void push(pf::ViewController& from, std::shared_ptr<pf::ViewController> screen) {
    if (auto* nav = from.navigationController()) nav->pushViewController(std::move(screen), true);
}

// Whose the services observer is in the notice centre.
constexpr char kServicesObserver = 0;
// The address of kServicesObserver identifies the observer; its value is not used. Removing before
// adding keeps a single observer however often this runs, since a second one would run the
// sign-out twice for one notice.
void addServicesObservers() {
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(&kServicesObserver);
    center.addObserver(&kServicesObserver, ServiceStore::kSessionEndedNotification, [](const pf::Notification&) {
        // A refusal of an anonymous call ends nobody's session: nothing of a member is held
        // then, and the screens stay where they are.
        if (!SignedInAccount::memberNumber() && !SignedInAccount::signInReply()) return;
        // Has to run before the search through the toasts below, so that a toast taken away with
        // its screen is not counted as having told the member.
        CancelLogin::didCancelLogin();
        // The sign-out takes the screens over the tab roots away, and with them whatever they
        // showed of the failure: the member is told why he is signed out, unless what is
        // showing tells him already ("请重新登录" and its like).
        for (const auto& shown : pf::Toast::visibleToasts())
            if (shown.text.find("登录") != std::string::npos) return;
        // Without a key window the member is signed out all the same, just without the text.
        if (auto* window = pf::Application::shared().keyWindow())
            pf::Toast::makeToast(*window, kSessionEndedText, pf::Toast::kDefaultDuration, pf::ToastPosition::Center);
    });
}

}  // namespace

namespace account_doors {
namespace {

class FeatureDoors final : public AccountDoors::Doors {
public:
    bool isSignedIn() override { return LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes(); }
    void signOut() override { CancelLogin::didCancelLogin(); }
    void openSignIn(pf::ViewController& from) override { push(from, std::make_shared<UserLoginViewController>()); }

    void openSignIn(pf::ViewController& from, const std::string& returnCode) override {
        auto& defaults = pf::UserDefaults::standard();
        defaults.setObject(pf::Value(returnCode), "LoginAccount_Success_Back");
        defaults.synchronize();
        openSignIn(from);
    }

    void openSignIn(pf::ViewController& from, std::weak_ptr<LoginSuccessDelegate> loginDelegate) override {
        auto screen = std::make_shared<UserLoginViewController>();
        // Set before the push, so the delegate is in place when the screen opens. The pointer is
        // weak: whoever passes it must keep the delegate alive.
        screen->setLoginDelegate(std::move(loginDelegate));
        push(from, screen);
    }

    void openSignInThen(pf::ViewController& from, std::function<void()> done) override {
        auto screen = std::make_shared<UserLoginViewController>();
        screen->setLoginBlock(std::move(done));
        push(from, screen);
    }

    void openMobileEntry(pf::ViewController& from) override { push(from, std::make_shared<MobileNoViewController>()); }

    void openPersonalInformation(pf::ViewController& from) override {
        push(from, std::make_shared<PersonalInformation>());
    }

    void openGestureLockSettings(pf::ViewController& from) override {
        push(from, std::make_shared<SudokuViewController>());
    }

    bool judgePhone() override { return LoginAccount::judgePhone(); }

    // Repeats the request for the member list just when a member is signed in, the last request
    // for his number failed and none is under way. The isAwaited test keeps a second call from
    // sending the same request again while the first is still open.
    void askForMemberListAgain() override {
        if (!LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes()) return;
        const auto account = SignedInAccount::memberNumber();
        if (!member_list_awaited::hasFailed(account) || member_list_awaited::isAwaited(account)) return;
        LoginAccount::askForMemberList(account, SignedInAccount::signInReplyOrNull());
    }

    void openMobileChange(pf::ViewController& from) override {
        auto screen = std::make_shared<LoginIphoneVC>();
        screen->setCurtag(1);
        push(from, screen);
    }
};

}  // namespace

AccountDoors::Doors& implementation() {
    // Built at the first call and kept until the program ends, so the reference given to install
    // stays valid.
    static FeatureDoors doors;
    return doors;
}

void observeServices() {
    // A static is initialised once, so the reset hook is added a single time even when
    // observeServices is called again. The direct call after it runs each time and relies on
    // addServicesObservers replacing its own observer.
    [[maybe_unused]] static const bool kAddedAfterReset = pf::TestResets::add(addServicesObservers);
    addServicesObservers();
}

void installDoors() {
    AccountDoors::install(implementation());
    observeServices();
}

}  // namespace account_doors
