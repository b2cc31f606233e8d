#pragma once
// The doors the community opens to the other subsystems, as app/ installs them.
#include "doors/CommunityDoors.h"

namespace circles_doors {

Doors& implementation();
// Ends the community session at every sign-out (the account's sign-out notice).
void observeAccount();

}  // namespace circles_doors
