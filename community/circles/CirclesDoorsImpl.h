#pragma once
// The doors the community opens to the other subsystems, as app/ installs them.
#include "doors/CommunityDoors.h"

namespace circles_doors {

Doors& implementation();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();
// Ends the community session at every sign-out (the account's sign-out notice).
void observeAccount();

}  // namespace circles_doors
