/*
 * Implements the door interface for the other subsystems and keeps the shop's member cache in step
 * with the account. Installing puts one shared door object in place, then registers an observer
 * that refreshes the cache on each sign-in notice.
 */
#include "personal/PersonalDoorsImpl.h"

#include "personal/wallet/AccountRechargeVC.h"
#include "personal/InputCodeViewController.h"
#include "personal/shop/CacheUserInfo.h"
#include "personal/wallet/MyFinancialVC.h"
#include "doors/AccountDoors.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"

namespace personal_doors {
namespace {

// Only its address matters, as the observer's key; the value is not read.
constexpr char kSignInObserver = 0;

// The shop's member follows every sign-in, before the screen that asked for it goes on.
void addSignInObserver() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Removing first keeps a repeated call from leaving two observers.
    center.removeObserver(&kSignInObserver);
    center.addObserver(&kSignInObserver, AccountDoors::kSignInStoredNotification,
                       [](const pf::Notification&) { CacheUserInfo::updateDefaultValue(); });
}

class FeatureDoors final : public Doors {
public:
    // The member's mark alone is not enough: with the switch stored as on, the answer is false.
    // The literal key must stay equal to kSwitchKey in the push-settings screen.
    bool memberTurnedPushOff() override {
        auto& defaults = pf::UserDefaults::standard();
        return defaults.boolForKey(kPushOffByMemberKey) && !defaults.boolForKey("themessageswitch");
    }

    void openPromotionCode(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<InputCodeViewController>(), true);
    }

    void openRecharge(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<AccountRechargeVC>(), true);
    }

    void openFinancial(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<MyFinancialVC>(), true);
    }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void observeAccount() {
    // A function static is initialized once, so the reset hook is added a single time however
    // often this runs.
    [[maybe_unused]] static const bool kAddedAfterReset = pf::TestResets::add(addSignInObserver);
    addSignInObserver();
}

void installDoors() {
    install(implementation());
    observeAccount();
}

}  // namespace personal_doors
