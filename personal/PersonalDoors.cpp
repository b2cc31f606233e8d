/*
 * Pushes three personal-centre screens onto the caller's navigation stack, building a new screen
 * on each call, and refreshes the shop's member cache for the other subsystems.
 */
#include "personal/PersonalDoors.h"

#include "personal/wallet/AccountRechargeVC.h"
#include "personal/InputCodeViewController.h"
#include "personal/shop/CacheUserInfo.h"
#include "personal/wallet/MyFinancialVC.h"
#include "platform/ui/NavigationController.h"

namespace personal_doors {

void openPromotionCode(pf::NavigationController& nav) {
    nav.pushViewController(std::make_shared<InputCodeViewController>(), true);
}

void openRecharge(pf::NavigationController& nav) {
    nav.pushViewController(std::make_shared<AccountRechargeVC>(), true);
}

void openFinancial(pf::NavigationController& nav) {
    nav.pushViewController(std::make_shared<MyFinancialVC>(), true);
}

// The std::any holds a bare pointer, so a std::any_cast has to name exactly that pointer type.
std::any refreshShopMember() {
    CacheUserInfo::updateDefaultValue();
    return &CacheUserInfo::sharedManage();
}

}  // namespace personal_doors
