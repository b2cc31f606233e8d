#pragma once
// The doors report reading opens to the other subsystems, as app/ installs them.
#include "doors/ReadingDoors.h"

namespace reading_doors {

Doors& implementation();

}  // namespace reading_doors
