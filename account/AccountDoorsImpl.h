#pragma once
// The doors the account opens to the other subsystems, as app/ installs them.
#include "doors/AccountDoors.h"

namespace account_doors {

AccountDoors::Doors& implementation();

}  // namespace account_doors
