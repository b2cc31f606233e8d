#pragma once
// The doors into the report archive for the other subsystems: the report search by name,
// and the report stores (hospital reports, typed-in and photographed reports,
// their update times) whose types cross with them. A sign-in's member whose reports are due
// is the account's notice (AccountDoors::kMemberReportsDueNotification), not a door.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "records/HRInfo.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "records/PersonPhysicalReportInfo.h"
#include "records/PhysicalReportManager.h"

namespace pf {
class NavigationController;
}

namespace archive_doors {

// What the report archive answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // The report search by the name registered at the exam centre (填写姓名), pushed animated.
    virtual void openReportSearchByName(pf::NavigationController& nav) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace archive_doors
