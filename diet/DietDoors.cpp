#include "diet/DietDoors.h"

#include "diet/HomeViewController.h"
#include "platform/ui/NavigationController.h"

namespace diet_doors {

void openDietHome(pf::NavigationController& nav) { nav.pushViewController(std::make_shared<HomeViewController>(), true); }

}  // namespace diet_doors
