#pragma once
// The doors the health plans opens to the other subsystems, as app/ installs them.
#include "doors/PlansDoors.h"

namespace plans_doors {

Doors& implementation();

}  // namespace plans_doors
