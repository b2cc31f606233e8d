#pragma once
// The doors report entry opens to the other subsystems, as app/ installs them.
#include "doors/EntryDoors.h"

namespace entry_doors {

Doors& implementation();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();

}  // namespace entry_doors
