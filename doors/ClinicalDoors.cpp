/*
 * Installing and fetching the clinical doors both go through doors_kit, under this namespace's
 * Doors.
 */
#include "doors/ClinicalDoors.h"

#include "doors/Installed.h"

namespace clinical_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("clinical_doors"); }

}  // namespace clinical_doors
