#include "doors/ArchiveDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace archive_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("archive_doors"); }

void openReportSearchByName(pf::NavigationController& nav) { return installed().openReportSearchByName(nav); }
bool requestMySelfReportListWithHYBH(const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH, const std::optional<std::string>& C_HYBH, std::int64_t SelectMemberTags) { return installed().requestMySelfReportListWithHYBH(HYBH, CYBH, C_HYBH, SelectMemberTags); }

}  // namespace archive_doors
