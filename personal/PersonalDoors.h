#pragma once
// The doors into the personal centre for the other subsystems.
#include <any>

namespace pf {
class NavigationController;
}

namespace personal_doors {

// The promotion-code page (an experience or invitation code).
void openPromotionCode(pf::NavigationController& nav);
// The 衡豆 recharge screen.
void openRecharge(pf::NavigationController& nav);
// The signed-in member's finance screen (我的财务).
void openFinancial(pf::NavigationController& nav);
// Refreshes the shop's member cache from the account signed in now and hands it over
// (a CacheUserInfo*, personal/shop/CacheUserInfo.h).
std::any refreshShopMember();

}  // namespace personal_doors
