/*
 * Forwards two separate sets of doors to doors_kit; each namespace has its own Doors type, so each
 * needs its own install.
 */
#include "doors/CommunityDoors.h"

#include "doors/Installed.h"

namespace circles_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("circles_doors"); }

}  // namespace circles_doors

namespace members_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("members_doors"); }

}  // namespace members_doors
