#pragma once
// The doors into the report archive for the other subsystems: the report card of the
// report grid, and the report stores (hospital reports, typed-in and photographed reports,
// their update times, the report-list download) whose types cross with them.
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/IndexPath.h"
#include "reports/archive/HRInfo.h"
#include "reports/archive/HRUpdateTimeManager.h"
#include "reports/archive/HReportSql3.h"
#include "reports/archive/HandleHRSQL.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "reports/archive/PersonPhysicalReportInfo.h"
#include "reports/archive/PhysicalReportManager.h"

namespace pf {
class CollectionView;
class CollectionViewCell;
class NavigationController;
}  // namespace pf

namespace archive_doors {

// Registers the report card under `identifier`; showReportOnCard fills a card dequeued
// under it with a report row (a store row in the server's key names) at `path`, its
// choice mark shown or hidden.
void registerReportCard(pf::CollectionView& grid, const std::string& identifier);
void showReportOnCard(pf::CollectionViewCell& card, const pf::Dict& report, bool markHidden, pf::IndexPath path);

// The report search by the name registered at the exam centre (填写姓名), pushed animated.
void openReportSearchByName(pf::NavigationController& nav);

}  // namespace archive_doors
