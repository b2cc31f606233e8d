/*
 * Binds the device catalogue's doors to one program-wide slot that keeps their address without
 * owning them.
 */
#include "doors/DevicesDoors.h"

#include "doors/Installed.h"

namespace devices_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("devices_doors"); }

}  // namespace devices_doors
