#pragma once
// The doors the report archive opens to the other subsystems, as app/ installs them.
#include "doors/ArchiveDoors.h"

namespace archive_doors {

Doors& implementation();
// Has the report archive observe the account's notices: a sign-in's member whose reports are
// due has his report list downloaded. app/ calls it with the install; calling it again
// changes nothing. The observer is added again after a test kit's reset has dropped every
// observer.
void observeAccount();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();

}  // namespace archive_doors
