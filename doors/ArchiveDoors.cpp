/*
 * Passes the archive's doors to doors_kit and fetches them back by their type.
 */
#include "doors/ArchiveDoors.h"

#include "doors/Installed.h"

namespace archive_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("archive_doors"); }

}  // namespace archive_doors
