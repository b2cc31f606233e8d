/*
 * Opens the device catalogue by pushing a newly made screen onto the caller's navigation
 * controller.
 */
#include "devices/DevicesDoors.h"

#include "devices/QDEquipmentViewController.h"
#include "platform/ui/NavigationController.h"

namespace devices_doors {

void openDeviceCatalogue(pf::NavigationController& nav) {
    nav.pushViewController(std::make_shared<QDEquipmentViewController>(), true);
}

}  // namespace devices_doors
