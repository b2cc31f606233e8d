/*
 * Creates a new diet home on each call and pushes it, animated, onto the caller's stack.
 */
#include "diet/DietDoors.h"

#include "diet/HomeViewController.h"
#include "platform/ui/NavigationController.h"

namespace diet_doors {

void openDietHome(pf::NavigationController& nav) { nav.pushViewController(std::make_shared<HomeViewController>(), true); }

void openDietHome(pf::NavigationController& nav, std::int64_t contentOffsetX) {
    auto home = std::make_shared<HomeViewController>();
    // Set before the push, so the page already has its offset when it is shown.
    home->setContentOffsetX(contentOffsetX);
    nav.pushViewController(home, true);
}

}  // namespace diet_doors
