#pragma once
// The doors the news opens to the other subsystems, as app/ installs them.
#include "doors/NewsDoors.h"

namespace news_doors {

Doors& implementation();

}  // namespace news_doors
