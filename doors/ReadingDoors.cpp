/*
 * Looks up report reading's doors on each call, so a later install shows at the next one.
 */
#include "doors/ReadingDoors.h"

#include "doors/Installed.h"

namespace reading_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("reading_doors"); }

}  // namespace reading_doors
