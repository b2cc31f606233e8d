/*
 * Keeps a lasting list of names behind one shared manager. Reads and adds go through the same
 * store object, whose query is built up in steps: start, predicate if one is needed, sort key,
 * execute. Adding looks up each name first, creates a record only when the lookup finds none, and
 * saves after the loop. Without a store, reads give an empty list and adds do nothing.
 */
#include "records/InstitutionManager.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/Date.h"
#include "platform/core/TestResets.h"

namespace {
std::unique_ptr<InstitutionManager>& institutionManagerSlot() {
    static std::unique_ptr<InstitutionManager> slot;
    return slot;
}
}  // namespace

InstitutionManager& InstitutionManager::sharedManager() {
    auto& slot = institutionManagerSlot();
    if (!slot) slot.reset(new InstitutionManager());
    return *slot;
}

// Destroys the manager, so a reference taken from sharedManager() earlier dangles; the next call
// builds a new one.
void InstitutionManager::resetForTesting() { institutionManagerSlot().reset(); }

InstitutionManager::InstitutionManager() : sqlite_(ReportSQlite::initCoredataSqlite(ReportSQlite::Institution)) {}

std::vector<std::string> InstitutionManager::allInstittutions() {
    std::vector<std::string> names;
    if (!sqlite_) return names;
    sqlite_->QueryDBInit();
    sqlite_->QueryDBAddkey("name", true);
    // A failed query reads as an empty list, and a record without a name as an empty text.
    for (const auto& record : sqlite_->QueryDBExecute().value_or(std::vector<std::shared_ptr<ManagedObject>>{}))
        names.push_back(record->stringForKey("name").value_or(""));
    return names;
}

void InstitutionManager::addInstittution(const std::optional<std::string>& name) {
    if (name) addInstittutions({*name});
}

void InstitutionManager::addInstittutions(const std::vector<std::string>& names) {
    if (!sqlite_) return;
    bool added = false;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        sqlite_->QueryDBInit();
        sqlite_->QueryDBSetPredicate(StorePredicate::predicateWithFormat("name == %@", {pf::Value(name)}));
        sqlite_->QueryDBAddkey("name", true);
        const auto found = sqlite_->QueryDBExecute();
        if (found && !found->empty()) continue;  // already stored (or added just before)
        auto record = sqlite_->createEntity();
        if (!record) return;
        record->setValue(pf::Value(VKNCommonUtil::stringWithDate(pf::Date::now())), "institutionId");
        record->setValue(pf::Value(name), "name");
        added = true;
    }
    if (added) sqlite_->saveEntity();
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kInstitutionManagerReset = pf::TestResets::add([] { InstitutionManager::resetForTesting(); });
}  // namespace
