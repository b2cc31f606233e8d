#pragma once
// The doors the clinical reports opens to the other subsystems, as app/ installs them.
#include "doors/ClinicalDoors.h"

namespace clinical_doors {

Doors& implementation();

}  // namespace clinical_doors
