/*
 * Keeps one head object per report and account, and joins it with data held by other managers.
 * Storing writes the head first, then the items or pictures according to the report type, then the
 * institution's name. List queries return heads only; physicalReportWithReportId alone adds the
 * member, items and pictures. Items and pictures are keyed by report id without the account, so
 * accounts holding the same report share them, and this governs deletion. storeReportHeads handles
 * a whole list with a single save.
 */
#include "records/PhysicalReportManager.h"

#include <map>
#include <set>
#include <utility>

#include "records/InstitutionManager.h"
#include "records/PersonManager.h"
#include "foundation/NSDate_Utils.h"
#include "foundation/StoreValue.h"
#include "platform/core/Date.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"
#include "records/PhsicalImageManager.h"
#include "records/PhsicalTxtManager.h"

namespace {

using Objects = std::vector<std::shared_ptr<ManagedObject>>;

std::unique_ptr<PhysicalReportManager>& physicalReportManagerSlot() {
    static std::unique_ptr<PhysicalReportManager> slot;
    return slot;
}

// The member number a report is kept under: its member's, else its own.
std::optional<std::string> memberNumberOf(const PersonPhysicalReportInfo& report) {
    // A member object without a number also falls back to the report's own number.
    return report.person() && report.person()->personId() ? report.person()->personId() : report.personId();
}

}  // namespace

PhysicalReportManager& PhysicalReportManager::sharedManager() {
    auto& slot = physicalReportManagerSlot();
    if (!slot) slot.reset(new PhysicalReportManager());
    return *slot;
}

void PhysicalReportManager::resetForTesting() { physicalReportManagerSlot().reset(); }

PhysicalReportManager::PhysicalReportManager()
    : sqlite_(ReportSQlite::initCoredataSqlite(ReportSQlite::PhysicalReport)) {}

// Returns an empty list when there is no store, so a non-empty result proves to callers that
// sqlite_ is set. Callers taking front() get the first object in physicalDate order.
Objects PhysicalReportManager::fetch(const std::string& format, pf::Array args) {
    if (!sqlite_) return {};
    sqlite_->QueryDBInit();
    sqlite_->QueryDBSetPredicate(StorePredicate::predicateWithFormat(format, std::move(args)));
    sqlite_->QueryDBAddkey("physicalDate", false);
    return sqlite_->QueryDBExecute().value_or(Objects{});
}

// Overwrites all the head's keys, including with missing values, so a caller that wants to keep a
// stored value must read it beforehand. Nothing is saved here.
void PhysicalReportManager::fillHead(ManagedObject& object, const PersonPhysicalReportInfo& report) {
    object.setValue(storeValue(report.reportId()), "reportId");
    object.setValue(storeValue(memberNumberOf(report)), "personId");
    object.setValue(storeValue(report.reportHYBH()), "reportHYBH");
    object.setValue(pf::Value(report.reportType()), "reportType");
    object.setValue(storeValue(report.physicalDate()), "physicalDate");
    object.setValue(storeValue(report.createDate()), "createDate");
    object.setValue(storeValue(report.medicalInstitutions()), "medicalInstitutions");
}

// Leaves person, items and pictures unset. The member number goes into personId, where
// memberNumberOf finds it if the head is stored again.
PhysicalReportManager::Report PhysicalReportManager::headOf(const ManagedObject& object) {
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    report->setReportId(object.stringForKey("reportId"));
    report->setPersonId(object.stringForKey("personId"));
    report->setReportHYBH(object.stringForKey("reportHYBH"));
    report->setReportType(static_cast<std::int32_t>(object.integerForKey("reportType")));
    report->setPhysicalDate(object.stringForKey("physicalDate"));
    report->setCreateDate(object.stringForKey("createDate"));
    report->setMedicalInstitutions(object.stringForKey("medicalInstitutions"));
    return report;
}

bool PhysicalReportManager::CheckIDExistInPhysicalReportsWithID(const Text& reportId, const Text& HYBH) {
    return !fetch("reportId == %@ && reportHYBH == %@", {storeValue(reportId), storeValue(HYBH)}).empty();
}

// Adding and updating both create the head if it is missing and rewrite it otherwise; they differ
// only in how items of type 1 are written. Other types than 1 and 2 store the head alone. The
// result is the caller's own object, not a fresh read.
PhysicalReportManager::Report PhysicalReportManager::store(const Report& report, bool adding) {
    if (!report || !sqlite_) return nullptr;
    auto found = fetch("reportId == %@ && reportHYBH == %@", {storeValue(report->reportId()), storeValue(report->reportHYBH())});
    std::shared_ptr<ManagedObject> head = found.empty() ? sqlite_->createEntity() : found.front();
    if (!head) return nullptr;
    fillHead(*head, *report);
    sqlite_->saveEntity();
    // found still describes the state before createEntity, so found.empty() means a new head. An
    // update of an unknown report therefore takes the add path, since updatePhysicalTxtInfo would
    // write nothing where no items are stored.
    if (report->reportType() == 1 && report->txtReport()) {
        // A report added again replaces its items; an update rewrites items already there.
        if (adding || found.empty()) PhsicalTxtManager::sharedManager().addPhysicalTxtInfo(report->txtReport(), report->reportId());
        else PhsicalTxtManager::sharedManager().updatePhysicalTxtInfo(report->txtReport(), report->reportId());
    } else if (report->reportType() == 2 && report->imageReport()) {
        PhsicalImageManager::sharedManager().setPhysicalImageInfo(*report->imageReport(), report->reportId());
    }
    InstitutionManager::sharedManager().addInstittution(report->medicalInstitutions());
    return report;
}

PhysicalReportManager::Report PhysicalReportManager::addPhysicalReportInfo(const Report& report) {
    return store(report, true);
}

PhysicalReportManager::Report PhysicalReportManager::updatePhysicalReportInfo(const Report& report) {
    return store(report, false);
}

PhysicalReportManager::Report PhysicalReportManager::physicalReportWithReportId(const Text& reportId, const Text& HYBH) {
    auto found = fetch("reportId == %@ && reportHYBH == %@", {storeValue(reportId), storeValue(HYBH)});
    if (found.empty()) return nullptr;
    auto report = headOf(*found.front());
    // The lookup uses the number from the stored head together with the account asked for, as a
    // member number identifies a member only within one account.
    auto person = PersonManager::sharedManager().personInfoWithPersonId(report->personId(), HYBH);
    if (!person) {
        // The member is no longer stored: the report still names his number and account.
        person = std::make_shared<PersonInfo>();
        person->setPersonId(report->personId());
        person->setPersonHYBH(HYBH);
    }
    report->setPerson(person);
    // Both lookups run whatever the report type is, so the part that has nothing stored comes back
    // null.
    report->setTxtReport(PhsicalTxtManager::sharedManager().physicalTxtWithReportId(reportId));
    report->setImageReport(PhsicalImageManager::sharedManager().physicalImageWithReportId(reportId));
    return report;
}

std::vector<PhysicalReportManager::Report> PhysicalReportManager::allPhysicalReportWithHYBH(const Text& HYBH) {
    std::vector<Report> reports;
    for (const auto& object : fetch("reportHYBH == %@", {storeValue(HYBH)})) reports.push_back(headOf(*object));
    return reports;
}

std::vector<PhysicalReportManager::Report> PhysicalReportManager::getPhysicalReportWithPersonId(const Text& personId,
                                                                                               const Text& HYBH) {
    std::vector<Report> reports;
    for (const auto& object : fetch("personId == %@ && reportHYBH == %@", {storeValue(personId), storeValue(HYBH)}))
        reports.push_back(headOf(*object));
    return reports;
}

// Removes the report under every account, so its items and pictures can go without a further
// check.
void PhysicalReportManager::deletePhysicalReportInfoWithBGBH(const Text& reportId) {
    const auto found = fetch("reportId == %@", {storeValue(reportId)});
    if (!found.empty()) {
        sqlite_->deleteEntities(found);
        sqlite_->saveEntity();
    }
    PhsicalTxtManager::sharedManager().deletePhysicalTxtWithReportId(reportId);
    PhsicalImageManager::sharedManager().deletePhysicalImageWithReportId(reportId);
}

// Removes the head of one account only. The items and pictures go when no other account has a head
// with that id. With report 7 under accounts A and B, deleting it for A leaves B's head and the
// shared data; deleting it for B then finds no head and removes the data.
void PhysicalReportManager::deletePhysicalReportInfoWithBGBH(const Text& reportId, const Text& HYBH) {
    const auto found = fetch("reportId == %@ && reportHYBH == %@", {storeValue(reportId), storeValue(HYBH)});
    if (!found.empty()) {
        sqlite_->deleteEntities(found);
        sqlite_->saveEntity();
    }
    // Must run after the deletion above, otherwise it would find the head just being removed and
    // the shared data would stay.
    if (!fetch("reportId == %@", {storeValue(reportId)}).empty()) return;  // another account still holds it
    PhsicalTxtManager::sharedManager().deletePhysicalTxtWithReportId(reportId);
    PhsicalImageManager::sharedManager().deletePhysicalImageWithReportId(reportId);
}

PhysicalReportManager::Report PhysicalReportManager::updatePhysicalReportWithPersonId(const Text&,
                                                                                      const std::vector<Report>&) {
    return nullptr;
}

bool PhysicalReportManager::storeReportHeads(const std::vector<Report>& heads) {
    return storeReportHeads(heads, std::nullopt, std::nullopt, nullptr);
}

// held receives the reports of personId under HYBH as they stand after the save. It is reset at
// the start and filled only on success, so after a failure it is empty rather than stale. It also
// stays empty when no head names HYBH, because that account was never read; an empty list instead
// means it was read and the member has no reports.
bool PhysicalReportManager::storeReportHeads(const std::vector<Report>& heads, const Text& personId, const Text& HYBH,
                                             std::optional<std::vector<Report>>* held) {
    if (held) held->reset();
    if (!sqlite_) return false;
    // One fetch per account named, then every head in memory, then one save.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<ManagedObject>> stored;
    std::map<std::string, bool> accountsRead;
    Objects ofAccount;  // every object of HYBH's account, stored before or made now
    const bool telling = held && personId && HYBH;
    for (const auto& head : heads) {
        if (!head) continue;
        // The account part of the key must be formed the same way here and in the second loop, or
        // stored heads would be missed and created twice.
        const std::string account = head->reportHYBH().value_or("");
        if (accountsRead[account]) continue;
        accountsRead[account] = true;
        for (const auto& object : fetch("reportHYBH == %@", {storeValue(head->reportHYBH())})) {
            // emplace keeps the first object for an id, the same choice that store makes with
            // front().
            stored.emplace(std::make_pair(object->stringForKey("reportId").value_or(""), account), object);
            if (telling && head->reportHYBH() == HYBH) ofAccount.push_back(object);
        }
    }
    const std::string today = NSDate_Utils::stringWithFormat(pf::Date::now(), "yyyy-MM-dd");
    for (const auto& head : heads) {
        if (!head || !head->reportId() || head->reportId()->empty()) continue;
        auto key = std::make_pair(*head->reportId(), head->reportHYBH().value_or(""));
        // The reference points into the map, so an object created below is remembered there. If
        // the list names a new report twice, the second head finds the object of the first,
        // rewrites it and does not add it to ofAccount again.
        auto& object = stored[key];
        const bool fresh = !object;
        if (fresh) object = sqlite_->createEntity();
        if (!object) return false;
        if (fresh && telling && head->reportHYBH() == HYBH) ofAccount.push_back(object);
        // Must be read before fillHead, which overwrites createDate even with a missing value. A
        // head without a date for a report stored with "2020-01-05" gets that date back below,
        // while a new report gets today's.
        const auto madeOn = fresh ? std::optional<std::string>(today) : object->stringForKey("createDate");
        fillHead(*object, *head);
        // A head without its own creation date keeps the stored one (today for a new one).
        if (!head->createDate()) object->setValue(storeValue(madeOn), "createDate");
    }
    StoreError error;
    // A list that leaves the context without changes skips the save and still counts as stored.
    if (sqlite_->managedObjectContext()->hasChanges() && !sqlite_->managedObjectContext()->save(&error)) {
        pf::Log::write("physicalReport save failed: " + error.description);
        return false;
    }
    if (telling && accountsRead.count(*HYBH)) {
        std::vector<Report> reports;
        // The member number is compared after the heads were written, so a report that this list
        // moved to another member counts for the new one. The order is that of the fetch, with new
        // objects at the end; the dates just written do not re-sort it.
        for (const auto& object : ofAccount)
            if (object->stringForKey("personId") == personId) reports.push_back(headOf(*object));
        *held = std::move(reports);
    }
    std::vector<std::string> names;
    std::set<std::string> named;
    // insert tells whether a name is new, so each institution is passed on once, in the order of
    // first mention. This comes after the save, so a failed save adds no institutions.
    for (const auto& head : heads)
        if (head && head->medicalInstitutions() && named.insert(*head->medicalInstitutions()).second)
            names.push_back(*head->medicalInstitutions());
    InstitutionManager::sharedManager().addInstittutions(names);
    return true;
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kPhysicalReportManagerReset = pf::TestResets::add([] { PhysicalReportManager::resetForTesting(); });
}  // namespace
