#include "doors/PlansDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace plans_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("plans_doors"); }

void openHealthTest(pf::NavigationController& nav, bool iskey) { return installed().openHealthTest(nav, iskey); }
void openHealthHabits(pf::NavigationController& nav, bool animated) { return installed().openHealthHabits(nav, animated); }

}  // namespace plans_doors
