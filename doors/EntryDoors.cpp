#include "doors/EntryDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace entry_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("entry_doors"); }

void openTypedEntry(pf::NavigationController& nav, std::shared_ptr<PersonInfo> member) { return installed().openTypedEntry(nav, std::move(member)); }
void openReportEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, const pf::Dict& savedItems) { return installed().openReportEditor(nav, std::move(report), savedItems); }
void openFixedItemReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, const std::string& kind) { return installed().openFixedItemReport(nav, std::move(report), kind); }
void openPhotoEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> blank) { return installed().openPhotoEditor(nav, std::move(blank)); }
void openPhotoReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, const std::string& kind) { return installed().openPhotoReport(nav, std::move(report), kind); }
std::shared_ptr<pf::View> labSheetItems(pf::Rect frame, const std::string& name, const pf::Array& items, SendDataToController* tapped) { return installed().labSheetItems(std::move(frame), name, items, tapped); }

}  // namespace entry_doors
