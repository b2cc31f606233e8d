#pragma once
// The doors the consultation opens to the other subsystems, as app/ installs them.
#include "doors/ConsultationDoors.h"

namespace consultation_doors {

Doors& implementation();

}  // namespace consultation_doors
