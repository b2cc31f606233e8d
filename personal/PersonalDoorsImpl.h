#pragma once
// The doors the personal centre opens to the other subsystems, as app/ installs them.
#include "doors/PersonalDoors.h"

namespace personal_doors {

Doors& implementation();

}  // namespace personal_doors
