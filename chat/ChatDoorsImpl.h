#pragma once
// The doors the chat opens to the other subsystems, as app/ installs them.
#include "doors/ChatDoors.h"

namespace chat_doors {

Doors& implementation();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();
// Has the chat observe the account's notices: it signs in to the messaging service on the
// sign-in notice and forgets its messaging identity once the service has ended a sign-out's
// session. app/ calls it with the install; calling it again changes nothing. The observers
// are added again after a test kit's reset has dropped every observer.
void observeAccount();

}  // namespace chat_doors
