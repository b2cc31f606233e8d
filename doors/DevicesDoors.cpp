#include "doors/DevicesDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace devices_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("devices_doors"); }

void openDeviceCatalogue(pf::NavigationController& nav) { return installed().openDeviceCatalogue(nav); }

}  // namespace devices_doors
