#pragma once
// The doors into the report archive for the other subsystems: the report card of the
// report grid, and the report stores (hospital reports, typed-in and photographed reports,
// their update times) whose types cross with them. A sign-in's member whose reports are due
// is the account's notice (AccountDoors::kMemberReportsDueNotification), not a door.
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/IndexPath.h"
#include "records/HRInfo.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "records/PersonPhysicalReportInfo.h"
#include "records/PhysicalReportManager.h"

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

// A server record as the report row of a lab sheet (kind "检验单"), a medical record
// ("电子病历") and a prescription ("门诊处方"); the cached detail stays empty.
HRInfo sortDataForChemicalList(const pf::Value& record);
HRInfo sortDataForMedicalList(const pf::Value& record);
HRInfo sortDataForRecipel(const pf::Value& record);

// What the report archive answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    virtual void registerReportCard(pf::CollectionView& grid, const std::string& identifier) = 0;
    virtual void showReportOnCard(pf::CollectionViewCell& card, const pf::Dict& report, bool markHidden, pf::IndexPath path) = 0;
    virtual void openReportSearchByName(pf::NavigationController& nav) = 0;
    virtual HRInfo sortDataForChemicalList(const pf::Value& record) = 0;
    virtual HRInfo sortDataForMedicalList(const pf::Value& record) = 0;
    virtual HRInfo sortDataForRecipel(const pf::Value& record) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace archive_doors
