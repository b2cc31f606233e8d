/*
 * Implements the Doors interface for the device catalogue and registers that one object through
 * installDoors.
 */
#include "devices/DevicesDoorsImpl.h"

#include "devices/QDEquipmentViewController.h"
#include "platform/ui/NavigationController.h"

namespace devices_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openDeviceCatalogue(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<QDEquipmentViewController>(), true);
    }
};

}  // namespace

Doors& implementation() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace devices_doors
