/*
 * Links health plan callers to the installed doors without copying them.
 */
#include "doors/PlansDoors.h"

#include "doors/Installed.h"

namespace plans_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("plans_doors"); }

}  // namespace plans_doors
