/*
 * Keeps the items of a typed-in report in one store object found by the report id. Both directions
 * walk the table PhysicalTxtInfo::kItems, so item i is written and read under the same key. Adding
 * creates the object when needed, while updating touches only an existing one. entityWithEntity
 * changes the object without saving; the calling method saves.
 */
#include "records/PhsicalTxtManager.h"

#include "foundation/StoreValue.h"
#include "platform/core/TestResets.h"

namespace {
std::unique_ptr<PhsicalTxtManager>& phsicalTxtManagerSlot() {
    static std::unique_ptr<PhsicalTxtManager> slot;
    return slot;
}
}  // namespace

PhsicalTxtManager& PhsicalTxtManager::sharedManager() {
    auto& slot = phsicalTxtManagerSlot();
    if (!slot) slot.reset(new PhsicalTxtManager());
    return *slot;
}

void PhsicalTxtManager::resetForTesting() { phsicalTxtManagerSlot().reset(); }

PhsicalTxtManager::PhsicalTxtManager() : sqlite_(ReportSQlite::initCoredataSqlite(ReportSQlite::PhysicalTxt)) {}

// A query that gives back no result becomes an empty list, so callers cannot tell it from a report
// without items.
std::vector<std::shared_ptr<ManagedObject>> PhsicalTxtManager::objectsOf(const Text& reportId) {
    if (!sqlite_) return {};
    sqlite_->QueryDBInit();
    sqlite_->QueryDBSetPredicate(StorePredicate::predicateWithFormat("reportId == %@", {storeValue(reportId)}));
    sqlite_->QueryDBAddkey("physicalId", true);
    return sqlite_->QueryDBExecute().value_or(std::vector<std::shared_ptr<ManagedObject>>{});
}

std::shared_ptr<PhysicalTxtInfo> PhsicalTxtManager::physicalTxtWithReportId(const Text& reportId) {
    const auto objects = objectsOf(reportId);
    return objects.empty() ? nullptr : InfoWithEntity(*objects.front());
}

void PhsicalTxtManager::addPhysicalTxtInfo(const std::shared_ptr<PhysicalTxtInfo>& info, const Text& reportId) {
    if (!info || !sqlite_) return;
    auto objects = objectsOf(reportId);
    std::shared_ptr<ManagedObject> target = objects.empty() ? nullptr : objects.front();
    // Keeps the first object and deletes the rest, which restores one set per report: with three
    // found, the loop removes numbers 1 and 2, and object 0 is rewritten below.
    for (std::size_t i = 1; i < objects.size(); ++i) sqlite_->deleteEntry(objects[i]);
    // A null target makes entityWithEntity create the object, so one path serves both new and
    // stored reports.
    target = entityWithEntity(target, info);
    if (!target) return;
    // A new object carries only the items at this point; without the id objectsOf would never find
    // it again.
    target->setValue(storeValue(reportId), "reportId");
    target->setValue(storeValue(reportId), "physicalId");
    sqlite_->saveEntity();
}

void PhsicalTxtManager::updatePhysicalTxtInfo(const std::shared_ptr<PhysicalTxtInfo>& info, const Text& reportId) {
    if (!info || !sqlite_) return;
    auto objects = objectsOf(reportId);
    if (objects.empty()) return;
    // The object was found by its report id, so the id stays as it is. Each item is overwritten,
    // also those missing in info, so callers must pass the full set and not just the changed
    // items.
    entityWithEntity(objects.front(), info);
    sqlite_->saveEntity();
}

void PhsicalTxtManager::deletePhysicalTxtWithReportId(const Text& reportId) {
    if (!sqlite_) return;
    const auto objects = objectsOf(reportId);
    if (objects.empty()) return;
    sqlite_->deleteEntities(objects);
    sqlite_->saveEntity();
}

std::shared_ptr<PhysicalTxtInfo> PhsicalTxtManager::InfoWithEntity(const ManagedObject& entity) {
    auto info = std::make_shared<PhysicalTxtInfo>();
    for (std::size_t i = 0; i < PhysicalTxtInfo::kItemCount; ++i)
        info->setItem(i, entity.stringForKey(PhysicalTxtInfo::kItems[i]));
    return info;
}

// Returns the object that now holds the items, which is a new one if none was passed. Null means
// that nothing was copied.
std::shared_ptr<ManagedObject> PhsicalTxtManager::entityWithEntity(std::shared_ptr<ManagedObject> entity,
                                                                   const std::shared_ptr<PhysicalTxtInfo>& info) {
    if (!info || !sqlite_) return nullptr;
    if (!entity) entity = sqlite_->createEntity();
    if (!entity) return nullptr;
    for (std::size_t i = 0; i < PhysicalTxtInfo::kItemCount; ++i)
        entity->setValue(storeValue(info->item(i)), PhysicalTxtInfo::kItems[i]);
    return entity;
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kPhsicalTxtManagerReset = pf::TestResets::add([] { PhsicalTxtManager::resetForTesting(); });
}  // namespace
