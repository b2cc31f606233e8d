/*
 * Holds the encyclopedia doors by bare pointer, so the installed object must outlive its callers.
 */
#include "doors/EncyclopediaDoors.h"

#include "doors/Installed.h"

namespace encyclopedia_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("encyclopedia_doors"); }

}  // namespace encyclopedia_doors
