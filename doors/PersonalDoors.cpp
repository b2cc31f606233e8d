#include "doors/PersonalDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace personal_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("personal_doors"); }

bool memberTurnedPushOff() { return installed().memberTurnedPushOff(); }
void openPromotionCode(pf::NavigationController& nav) { return installed().openPromotionCode(nav); }
void openRecharge(pf::NavigationController& nav) { return installed().openRecharge(nav); }
void openFinancial(pf::NavigationController& nav) { return installed().openFinancial(nav); }

}  // namespace personal_doors
