#pragma once
// The doors the community opens to the other subsystems, as app/ installs them.
#include "doors/CommunityDoors.h"

namespace circles_doors {

Doors& implementation();

}  // namespace circles_doors
