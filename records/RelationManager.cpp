/*
 * Keeps one process-wide instance behind a function-local slot: the first request builds it, which
 * opens its store, and later requests return the same object. A reset destroys that object, so a
 * reference taken before it must not be used afterwards; the next request builds a new one.
 */
#include "records/RelationManager.h"
#include "platform/core/TestResets.h"

namespace {
std::unique_ptr<RelationManager>& relationManagerSlot() {
    static std::unique_ptr<RelationManager> slot;
    return slot;
}
}  // namespace

RelationManager& RelationManager::sharedManager() {
    auto& slot = relationManagerSlot();
    if (!slot) slot.reset(new RelationManager());
    return *slot;
}

void RelationManager::resetForTesting() { relationManagerSlot().reset(); }

RelationManager::RelationManager() : sqlite_(ReportSQlite::initCoredataSqlite(ReportSQlite::Relation)) {}

std::vector<std::string> RelationManager::allRelations() const {
    return {"夫妻", "儿子", "女儿", "父母", "兄弟姐妹", "其他"};
}

void RelationManager::addRelation(const std::optional<std::string>&) {}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kRelationManagerReset = pf::TestResets::add([] { RelationManager::resetForTesting(); });
}  // namespace
