/*
 * Connects news callers to the installed doors; the name passed serves only the abort message.
 */
#include "doors/NewsDoors.h"

#include "doors/Installed.h"

namespace news_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("news_doors"); }

}  // namespace news_doors
