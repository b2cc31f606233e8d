/*
 * Gives the readings doors a slot of their own, since each Doors type instantiates a separate one.
 */
#include "doors/MonitoringDoors.h"

#include "doors/Installed.h"

namespace monitoring_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("monitoring_doors"); }

}  // namespace monitoring_doors
