#pragma once
// The doors the devices opens to the other subsystems, as app/ installs them.
#include "doors/DevicesDoors.h"

namespace devices_doors {

Doors& implementation();

}  // namespace devices_doors
