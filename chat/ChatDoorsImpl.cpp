/*
 * Supplies the chat entry points behind the Doors interface and keeps the messaging identity in
 * step with the account. Installing hands over the one FeatureDoors object and adds the account
 * observers. From then on a sign-in notice starts the messaging sign-in, a sign-out notice clears
 * the shared IMGlobalInfo, and a profile notice updates its name and portrait. Opening a chat
 * checks the account first, then pushes the screen from the messaging sign-in's callback.
 */
#include "chat/ChatDoorsImpl.h"

#include <string_view>

#include "doors/AccountDoors.h"
#include "chat/IMConsultDialogVC.h"
#include "chat/DeviceDelegateHelper.h"
#include "chat/IMGlobalInfo.h"
#include "chat/IMSignIn.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TestResets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"

// The notification name is spelled in two places; if the texts differed, an observer using one
// would miss notices posted under the other. The string_view makes this compare characters, not
// pointers.
static_assert(std::string_view(chat_doors::kMessageChangedNotification) ==
              DeviceDelegateHelper::kMessageChangedNotification);

namespace chat_doors {
namespace {

// Whose the account observers are in the notice centre.
constexpr char kAccountObserver = 0;

void forgetMessagingIdentity() {
    auto& info = IMGlobalInfo::sharedLoginInfo();
    info.setIsAutoLogin(false);
    info.setUserIcon(std::nullopt);
    info.setUserName(std::nullopt);
}

void addAccountObservers() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Removing first makes a repeated call harmless: with two sets of observers, one sign-in
    // notice would run the messaging sign-in twice.
    center.removeObserver(&kAccountObserver);
    center.addObserver(&kAccountObserver, AccountDoors::kDidSignInNotification,
                       [](const pf::Notification&) { IMSignIn::signIn(); });
    center.addObserver(&kAccountObserver, AccountDoors::kMessagingDidSignOutNotification,
                       [](const pf::Notification&) { forgetMessagingIdentity(); });
    // The messaging identity shows the member's name and portrait as the service keeps them.
    center.addObserver(&kAccountObserver, AccountDoors::kProfileDidChangeNotification, [](const pf::Notification& n) {
        auto& info = IMGlobalInfo::sharedLoginInfo();
        // A key absent from the notice leaves its field as it was, so a notice with only a
        // portrait keeps the current name.
        if (n.userInfo.get(AccountDoors::kProfileNameKey)) info.setUserName(n.userInfo.text(AccountDoors::kProfileNameKey));
        if (n.userInfo.get(AccountDoors::kProfilePortraitKey))
            info.setUserIcon(n.userInfo.text(AccountDoors::kProfilePortraitKey));
    });
}

class FeatureDoors final : public Doors {
public:
    void openChat(pf::ViewController& from, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::optional<std::string> sessionID) override {
        if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(from, "2");
        // The callback may outlive the screen, so it holds no ownership of it.
        std::weak_ptr<pf::ViewController> weak = from.weak_from_this();
        IMSignIn::signInIfNeeded([weak, doctor = std::move(doctor), sessionID = std::move(sessionID)](IMSignIn::Outcome o) {
            auto screen = weak.lock();
            if (!screen) return;
            if (o == IMSignIn::Outcome::SignedOut) {
                AccountDoors::installed().openSignIn(*screen);
                return;
            }
            if (o == IMSignIn::Outcome::Refused) {
                if (screen->view()) pf::Toast::makeToast(*screen->view(), kMessagingUnavailable, 2, pf::ToastPosition::Center);
                return;
            }
            auto* nav = screen->navigationController();
            if (!nav) return;
            auto chat = std::make_shared<IMConsultDialogVC>();
            chat->setDoctorModel(doctor);
            if (sessionID) chat->setSessionID(*sessionID);
            nav->pushViewController(chat, true);
        });
    }

    void signInToMessagingIfNeeded() override {
        IMSignIn::signInIfNeeded();
    }

};

}  // namespace

Doors& implementation() {
    // Built on the first call and shared by later ones, so the reference stays valid after
    // installation.
    static FeatureDoors doors;
    return doors;
}

void observeAccount() {
    // The static's initialiser runs once, so repeated calls register the reset hook a single time,
    // while the call below renews the observers each time.
    [[maybe_unused]] static const bool kAddedAfterReset = pf::TestResets::add(addAccountObservers);
    addAccountObservers();
}

void installDoors() {
    install(implementation());
    observeAccount();
}

}  // namespace chat_doors
