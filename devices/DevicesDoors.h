#pragma once
// The doors into the devices subsystem for the other subsystems: the device catalogue.
namespace pf {
class NavigationController;
}

namespace devices_doors {

void openDeviceCatalogue(pf::NavigationController& nav);

}  // namespace devices_doors
