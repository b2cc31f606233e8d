#pragma once
// The doors the family opens to the other subsystems, as app/ installs them.
#include "doors/FamilyDoors.h"

namespace family_doors {

Doors& implementation();
// Installs these doors, and has the feature observe what it follows beside them: app/ at
// start-up, a feature's own test binary over the other features' fakes.
void installDoors();
// Follows the account for as long as the program runs: the member's new name (the account's
// kProfileDidChangeNotification) becomes his own entry's name in the member store.
void observeAccount();

}  // namespace family_doors
