#pragma once
// The doors the encyclopedia opens to the other subsystems, as app/ installs them.
#include "doors/EncyclopediaDoors.h"

namespace encyclopedia_doors {

Doors& implementation();

}  // namespace encyclopedia_doors
