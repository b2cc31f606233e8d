#pragma once
// The doors the family opens to the other subsystems, as app/ installs them.
#include "doors/FamilyDoors.h"

namespace family_doors {

Doors& implementation();

}  // namespace family_doors
