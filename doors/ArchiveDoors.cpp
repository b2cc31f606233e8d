#include "doors/ArchiveDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace archive_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("archive_doors"); }

void registerReportCard(pf::CollectionView& grid, const std::string& identifier) { return installed().registerReportCard(grid, identifier); }
void showReportOnCard(pf::CollectionViewCell& card, const pf::Dict& report, bool markHidden, pf::IndexPath path) { return installed().showReportOnCard(card, report, markHidden, std::move(path)); }
void openReportSearchByName(pf::NavigationController& nav) { return installed().openReportSearchByName(nav); }
HRInfo sortDataForChemicalList(const pf::Value& record) { return installed().sortDataForChemicalList(record); }
HRInfo sortDataForMedicalList(const pf::Value& record) { return installed().sortDataForMedicalList(record); }
HRInfo sortDataForRecipel(const pf::Value& record) { return installed().sortDataForRecipel(record); }

}  // namespace archive_doors
