/*
 * Implements the Doors interface with the health plan screens and hands one shared instance to
 * install, through which callers then reach them.
 */
#include "plans/PlansDoorsImpl.h"

#include "plans/HealthTestViewController.h"
#include "plans/QRBHealthySelfTestViewController.h"
#include "platform/ui/NavigationController.h"

namespace plans_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openHealthTest(pf::NavigationController& nav, bool iskey) override {
        auto test = std::make_shared<HealthTestViewController>();
        test->setIskey(iskey);
        nav.pushViewController(test, true);
    }

    void openHealthHabits(pf::NavigationController& nav, bool animated) override {
        nav.pushViewController(std::make_shared<QRBHealthySelfTestViewController>(), animated);
    }
};

}  // namespace

Doors& implementation() {
    // Made on the first call and kept until the program ends, so the installed reference stays
    // valid.
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace plans_doors
