#pragma once
// The doors into report entry for the other subsystems: typing a report in, photographing
// one, and the screens of a typed-in or photographed report already stored (the item table
// a hospital lab sheet shows its items in is the screen kit's screens/ExpandItemView.h).
#include <memory>
#include <string>

#include "records/EntryItems.h"

namespace pf {
class NavigationController;
}  // namespace pf
class PersonInfo;
class PersonPhysicalReportInfo;

namespace entry_doors {

// What report entry answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // A new typed-in report for the member (none: the account holder).
    virtual void openTypedEntry(pf::NavigationController& nav, std::shared_ptr<PersonInfo> member) = 0;
    // The editor of a typed-in report, with the report and its saved items that have a result.
    virtual void openReportEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, EnteredItems savedItems) = 0;
    // A stored fixed-item report, titled by `kind`; its back button returns to the root.
    virtual void openFixedItemReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, const std::string& kind) = 0;
    // The photo editor for a new report: `blank` carries the member and the exam date.
    virtual void openPhotoEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> blank) = 0;
    // A stored photographed report, titled by the row's kind text.
    virtual void openPhotoReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, const std::string& kind) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace entry_doors
