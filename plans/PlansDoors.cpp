/*
 * Pushes the health plan screens onto the caller's navigation stack. The self-test page receives
 * iskey before the push, so the value is set before the page is shown.
 */
#include "plans/PlansDoors.h"

#include "plans/HealthTestViewController.h"
#include "plans/QRBHealthySelfTestViewController.h"
#include "platform/ui/NavigationController.h"

namespace plans_doors {

void openHealthTest(pf::NavigationController& nav, bool iskey) {
    auto test = std::make_shared<HealthTestViewController>();
    test->setIskey(iskey);
    nav.pushViewController(test, true);
}

void openHealthHabits(pf::NavigationController& nav, bool animated) {
    nav.pushViewController(std::make_shared<QRBHealthySelfTestViewController>(), animated);
}

}  // namespace plans_doors
