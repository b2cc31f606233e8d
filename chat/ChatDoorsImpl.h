#pragma once
// The doors the chat opens to the other subsystems, as app/ installs them.
#include "doors/ChatDoors.h"

namespace chat_doors {

Doors& implementation();

}  // namespace chat_doors
