#pragma once
// The doors the community opens to the other subsystems, as app/ installs them.
#include "doors/CommunityDoors.h"

namespace members_doors {

Doors& implementation();

}  // namespace members_doors
