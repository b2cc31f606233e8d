#include "personal/PersonalDoorsImpl.h"

#include "personal/wallet/AccountRechargeVC.h"
#include "personal/InputCodeViewController.h"
#include "personal/shop/CacheUserInfo.h"
#include "personal/wallet/MyFinancialVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"

namespace personal_doors {
namespace {

class FeatureDoors final : public Doors {
public:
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

    std::any refreshShopMember() override {
        CacheUserInfo::updateDefaultValue();
        return &CacheUserInfo::sharedManage();
    }

};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace personal_doors
