/*
 * Fills the shared AdminInfo by a chain of three requests and adds single entries to it later.
 * adminInit starts the member request; its callback starts the relation request, whose callback
 * starts the institution request, and the last callback runs the caller's block. These calls are
 * nested, so the whole chain has run when the first request returns to adminInit. The request
 * objects and the pending blocks are members, so one load at a time is assumed.
 */
#include "family/ManagerAdminInfo.h"

#include <algorithm>

#include "records/RelationManager.h"
#include "foundation/SignedInMember.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"

namespace {
// A static inside a function is made on first use, so the slot is ready however early another
// static initializer asks for it.
std::shared_ptr<ManagerAdminInfo>& managerAdminInfoSlot() {
    static std::shared_ptr<ManagerAdminInfo> slot;
    return slot;
}
}  // namespace

std::shared_ptr<ManagerAdminInfo> ManagerAdminInfo::sharedManager() {
    auto& slot = managerAdminInfoSlot();
    if (!slot) {
        slot = std::make_shared<ManagerAdminInfo>();
        // The relation names are appended only when the instance is made; later calls return the
        // same instance and do not add them twice.
        for (const auto& relation : RelationManager::sharedManager().allRelations())
            slot->admin().relationArray().push_back(relation);
    }
    return slot;
}

void ManagerAdminInfo::resetForTesting() {
    managerAdminInfoSlot().reset();
    AdminInfo::resetForTesting();
}

void ManagerAdminInfo::adminInit(std::function<void()> initComple) {
    initComple_ = std::move(initComple);
    personRequst_ = std::make_unique<VKNPersonRequst>();
    // weak_from_this needs an instance owned by a shared_ptr, as sharedManager makes it; on any
    // other instance the delegate would be empty and the chain would stop after the first request.
    personRequst_->setDelegate(weak_from_this());
    personRequst_->allPersonsRequstWithPersonHYBH(SignedInMember::stored().memberNumber);
    // The chain has run; the requests are let go only now that none of them is running.
    personRequst_.reset();
    relationRequst_.reset();
    insitutionRequst_.reset();
}

void ManagerAdminInfo::allPersonRequst(VKNPersonRequst*, const std::vector<std::shared_ptr<PersonInfo>>& persons,
                                       bool) {
    if (!persons.empty()) admin().setPersonArray(persons);
    // This runs inside the member request's own call, so that request must stay alive here;
    // adminInit releases it afterwards.
    relationRequst_ = std::make_unique<VKNRelationRequst>();
    relationRequst_->setDelegate(weak_from_this());
    relationRequst_->allRelationsRequst();
}

void ManagerAdminInfo::allRelationRequst(VKNRelationRequst*, const std::vector<std::string>& relations, bool) {
    if (!relations.empty()) admin().setRelationArray(relations);
    insitutionRequst_ = std::make_unique<VKNInsitutionRequst>();
    insitutionRequst_->setDelegate(weak_from_this());
    insitutionRequst_->allInsitutionsRequst();
}

void ManagerAdminInfo::allInsitutionRequst(VKNInsitutionRequst*, const std::vector<std::string>& names, bool) {
    if (!names.empty()) admin().setInsitutionArray(names);
    // The block is moved out before it runs, so it runs once per load and what it captured is
    // released when this method returns.
    auto done = std::move(initComple_);
    initComple_ = nullptr;
    if (done) done();
}

void ManagerAdminInfo::addPerson(const std::shared_ptr<PersonInfo>& person,
                                 std::function<void(std::shared_ptr<PersonInfo>)> blockComple) {
    blockComple_ = std::move(blockComple);
    personRequst_ = std::make_unique<VKNPersonRequst>();
    personRequst_->setDelegate(weak_from_this());
    personRequst_->sendPersonRequst(person);
    personRequst_.reset();
}

void ManagerAdminInfo::sendPersonRequst(VKNPersonRequst*, const std::shared_ptr<PersonInfo>& person, bool) {
    // Without a stored member the holder's list stays as it is, but the block still runs and gets
    // null, so the caller always hears back.
    if (person) {
        auto& people = admin().personArray();
        people.insert(people.begin(), person);
        addRelation(person->relation());
    }
    auto done = std::move(blockComple_);
    blockComple_ = nullptr;
    if (done) done(person);
}

void ManagerAdminInfo::addInsitution(const std::optional<std::string>& name) {
    if (!name) return;
    auto& names = admin().insitutionArray();
    // A known name keeps its place: with A, B in the list, adding B changes nothing, while adding
    // C gives C, A, B.
    if (std::find(names.begin(), names.end(), *name) != names.end()) return;
    names.insert(names.begin(), *name);
}

void ManagerAdminInfo::addRelation(const std::optional<std::string>&) {}

// Tests start without the shared state.
namespace {
// The variable exists for its initializer, which registers the reset during start-up; its value is
// not read.
[[maybe_unused]] const bool kManagerAdminInfoReset = pf::TestResets::add([] { ManagerAdminInfo::resetForTesting(); });
}  // namespace
