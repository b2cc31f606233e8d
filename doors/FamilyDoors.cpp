/*
 * Hands out the family doors by reference, aborting when install() has not run.
 */
#include "doors/FamilyDoors.h"

#include "doors/Installed.h"

namespace family_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("family_doors"); }

}  // namespace family_doors
