#pragma once
// The doors into report entry for the other subsystems: typing a report in, photographing
// one, the screens of a typed-in or photographed report already stored, and the item table
// a hospital lab sheet shows its items in (ExpandReportItemView).
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "reports/entry/ExpandItemView.h"

namespace pf {
class NavigationController;
}
class PersonInfo;
class PersonPhysicalReportInfo;

namespace entry_doors {

// A new typed-in report for the member (none: the account holder).
void openTypedEntry(pf::NavigationController& nav, std::shared_ptr<PersonInfo> member);
// The editor of a typed-in report, with the report and its saved items that have a result
// (item number text -> item record).
void openReportEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report,
                      const pf::Dict& savedItems);
// A stored fixed-item report, titled by `kind`; its back button returns to the root.
void openFixedItemReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report,
                         const std::string& kind);
// The photo editor for a new report: `blank` carries the member and the exam date.
void openPhotoEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> blank);
// A stored photographed report, titled by the row's kind text.
void openPhotoReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report,
                     const std::string& kind);

}  // namespace entry_doors
