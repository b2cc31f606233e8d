#pragma once
// The doors report entry opens to the other subsystems, as app/ installs them.
#include "doors/EntryDoors.h"

namespace entry_doors {

Doors& implementation();

}  // namespace entry_doors
