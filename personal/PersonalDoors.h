#pragma once
// The doors into the personal centre for the other subsystems.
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

}  // namespace personal_doors
