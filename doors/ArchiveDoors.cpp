#include "doors/ArchiveDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace archive_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("archive_doors"); }

void openReportSearchByName(pf::NavigationController& nav) { return installed().openReportSearchByName(nav); }

}  // namespace archive_doors
