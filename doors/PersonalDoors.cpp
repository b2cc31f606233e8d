/*
 * Publishes the personal centre's doors; even memberTurnedPushOff() needs install() to have run
 * first.
 */
#include "doors/PersonalDoors.h"

#include "doors/Installed.h"

namespace personal_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("personal_doors"); }

}  // namespace personal_doors
