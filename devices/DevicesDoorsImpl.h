#pragma once
// The doors the devices opens to the other subsystems, as app/ installs them.
#include "doors/DevicesDoors.h"

namespace devices_doors {

Doors& implementation();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();

}  // namespace devices_doors
