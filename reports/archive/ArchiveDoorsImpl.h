#pragma once
// The doors the report archive opens to the other subsystems, as app/ installs them.
#include "doors/ArchiveDoors.h"

namespace archive_doors {

Doors& implementation();

}  // namespace archive_doors
