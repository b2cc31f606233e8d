/*
 * Routes report entry's doors through the shared slot template; a second install replaces the
 * first.
 */
#include "doors/EntryDoors.h"

#include "doors/Installed.h"

namespace entry_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("entry_doors"); }

}  // namespace entry_doors
