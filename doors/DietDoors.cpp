/*
 * Stores and returns the diet doors through a slot picked by their type.
 */
#include "doors/DietDoors.h"

#include "doors/Installed.h"

namespace diet_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("diet_doors"); }

}  // namespace diet_doors
