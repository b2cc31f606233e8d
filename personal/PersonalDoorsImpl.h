#pragma once
// The doors the personal centre opens to the other subsystems, as app/ installs them.
#include "doors/PersonalDoors.h"

namespace personal_doors {

Doors& implementation();
// Has the personal centre observe the account's notices: the shop's member follows each
// sign-in. app/ calls it with the install; calling it again changes nothing. The observer is
// added again after a test kit's reset has dropped every observer.
void observeAccount();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();

}  // namespace personal_doors
