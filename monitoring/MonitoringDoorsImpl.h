#pragma once
// The doors the readings opens to the other subsystems, as app/ installs them.
#include "doors/MonitoringDoors.h"

namespace monitoring_doors {

Doors& implementation();

}  // namespace monitoring_doors
