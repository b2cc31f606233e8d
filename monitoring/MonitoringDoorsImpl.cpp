/*
 * Opens a member's reading pages for other subsystems through a Doors object. installDoors
 * registers the single implementation; a call on it then builds the page, fills in the member and
 * pushes it, the same way for both page types.
 */
#include "monitoring/MonitoringDoorsImpl.h"

#include "doors/FamilyDoors.h"
#include "monitoring/BloodPressureViewController.h"
#include "monitoring/BloodSugarViewController.h"
#include "platform/ui/NavigationController.h"

namespace {

template <class Page>
void openFor(pf::NavigationController& nav, std::shared_ptr<Page> page, const std::shared_ptr<PersonInfo>& member) {
    // A missing and an empty relation both end up as "0". The member is dereferenced here, so it
    // must not be null.
    const std::string relation = member->personGXBH().value_or("0");
    // The page gets its member and numbers before the push, so they are in place when it appears.
    page->setInfo(member);
    page->setCYBH(member->personId().value_or(""));
    page->setGXBH(relation.empty() ? "0" : relation);
    nav.pushViewController(page, true);
}

}  // namespace

namespace monitoring_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openBloodPressure(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member) override {
        openFor(nav, std::make_shared<BloodPressureViewController>(), member);
    }

    void openBloodSugar(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member) override {
        openFor(nav, std::make_shared<BloodSugarViewController>(), member);
    }
};

}  // namespace

Doors& implementation() {
    // One object for the whole run: install receives a reference, which has to stay valid after
    // installDoors returns.
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace monitoring_doors
