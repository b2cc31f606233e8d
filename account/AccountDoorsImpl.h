#pragma once
// The doors the account opens to the other subsystems, as app/ installs them.
#include "doors/AccountDoors.h"

namespace account_doors {

AccountDoors::Doors& implementation();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();
// Has the account observe the services' notices: a session the server ended
// (ServiceStore::kSessionEndedNotification) signs the member out as his own sign-out does,
// when a member is held at all. app/ calls it with the install; calling it again changes
// nothing. The observer is added again after a test kit's reset has dropped every observer.
void observeServices();

}  // namespace account_doors
