#pragma once
// The doors the diet opens to the other subsystems, as app/ installs them.
#include "doors/DietDoors.h"

namespace diet_doors {

Doors& implementation();

}  // namespace diet_doors
