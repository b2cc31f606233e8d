/*
 * Keeps the family members of each account in the person store and tells the screens when they
 * change. Lookups go through fetch(), and callers get PersonInfo copies, so changing one does not
 * change the stored record. Adding, renumbering and deleting end in saved(), which announces a
 * change only after a successful save. Reading an account without members while signed in creates
 * the account holder, quietly. Members are identified by member number and account together, the
 * holder starting out as "0".
 */
#include "records/PersonManager.h"

#include <algorithm>

#include "foundation/SignedInMember.h"
#include "records/RelationManager.h"
#include "foundation/StoreValue.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"

namespace {

// The leading whole number of a text, 0 when there is none.
long long leadingInteger(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::size_t i = 0;
    while (i < text->size() && ((*text)[i] == ' ' || (*text)[i] == '\t')) ++i;
    bool negative = false;
    if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+')) negative = (*text)[i++] == '-';
    long long value = 0;
    for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9' && value < 1000000000000LL; ++i)
        value = value * 10 + ((*text)[i] - '0');
    return negative ? -value : value;
}

bool isSignedIn() { return leadingInteger(pf::UserDefaults::standard().stringForKey("isload")) == 1; }

std::shared_ptr<PersonInfo> personFrom(const ManagedObject& record) {
    auto person = std::make_shared<PersonInfo>();
    person->setName(record.stringForKey("name"));
    person->setRelation(record.stringForKey("relation"));
    person->setPersonId(record.stringForKey("personId"));
    person->setPersonHYBH(record.stringForKey("personHYBH"));
    person->setPersonGXBH(record.stringForKey("personGXBH"));
    person->setPersonCSNY(record.stringForKey("personCSNY"));
    person->setSex(static_cast<std::int32_t>(record.integerForKey("sex")));
    person->setAge(static_cast<std::int32_t>(record.integerForKey("age")));
    return person;
}

std::unique_ptr<PersonManager>& personManagerSlot() {
    static std::unique_ptr<PersonManager> slot;
    return slot;
}

}  // namespace

PersonManager& PersonManager::sharedManager() {
    auto& slot = personManagerSlot();
    if (!slot) slot.reset(new PersonManager());
    return *slot;
}

void PersonManager::resetForTesting() { personManagerSlot().reset(); }

PersonManager::PersonManager() : sqlite_(ReportSQlite::initCoredataSqlite(ReportSQlite::Person)) {}

// Merges the changes of one run-loop turn into one notification: while announcing_ is set, further
// calls add nothing.
void PersonManager::announceChange() {
    if (*announcing_) return;
    *announcing_ = true;
    // The flag is cleared before posting, so a change made by an observer during the post queues a
    // new announcement. The callback captures announcing_ and not the manager, which
    // resetForTesting() may have destroyed by then.
    pf::RunLoop::main().post([announcing = announcing_] {
        *announcing = false;
        pf::NotificationCenter::defaultCenter().post(kMembersDidChangeNotification);
    });
}

// An absent store and a failed query both come back as an empty list, so callers cannot tell them
// from no match.
std::vector<std::shared_ptr<ManagedObject>> PersonManager::fetch(const std::string& format, pf::Array args,
                                                                 const std::string& sortKey) {
    if (!sqlite_) return {};
    sqlite_->QueryDBInit();
    sqlite_->QueryDBSetPredicate(StorePredicate::predicateWithFormat(format, std::move(args)));
    sqlite_->QueryDBAddkey(sortKey, true);
    return sqlite_->QueryDBExecute().value_or(std::vector<std::shared_ptr<ManagedObject>>{});
}

std::vector<PersonManager::Person> PersonManager::allPersonWithPersonHYBH(const Text& HYBH) {
    std::vector<Person> people;
    for (const auto& record : fetch("personHYBH == %@", {storeValue(HYBH)}, "name")) people.push_back(personFrom(*record));
    // Relation numbers are compared as numbers, so "2" comes before "10", which text order would
    // reverse. A missing one counts as 0 and sorts with the holder. The sort must be stable to
    // keep the name order from fetch() among equal numbers.
    std::stable_sort(people.begin(), people.end(), [](const Person& a, const Person& b) {
        return leadingInteger(a->personGXBH()) < leadingInteger(b->personGXBH());
    });
    // The holder added while reading is not announced: the reader has him already, and a
    // screen that reads on the announcement must never make the next one.
    if (people.empty() && isSignedIn()) {
        if (auto holder = store(selfMemberFrom(SignedInMember::stored()), false)) people.push_back(holder);
    }
    return people;
}

PersonManager::Person PersonManager::addSelfMemberWithLoginInfo(const SignedInMember& member) {
    return addPerson(selfMemberFrom(member));
}

// Only builds the holder; storing him is left to the caller. Member number and relation number
// both start as "0", and the relation number is what updatePersonWithPersonGXBH() can later find
// him by.
PersonManager::Person PersonManager::selfMemberFrom(const SignedInMember& member) {
    auto holder = std::make_shared<PersonInfo>();
    holder->setName("自己");
    holder->setRelation("自己");
    holder->setPersonId("0");
    holder->setPersonGXBH("0");
    holder->setSex(member.isFemale() ? 1 : 0);
    auto birth = member.birthday;
    pf::Log::write("XB is " + member.sex.value_or("(null)") + ", CSRQ is " + birth.value_or("(null)"));
    // Cuts off a time part: "1980-05-06 00:00:00" becomes "1980-05-06". Age and birth date text
    // then both come from the same parsed date.
    if (birth && birth->size() > 9) birth = birth->substr(0, 10);
    const auto date = VKNCommonUtil::dateYYMMDDWithStringEx(birth);
    holder->setAge(static_cast<std::int32_t>(VKNCommonUtil::ageWithDate(date)));
    holder->setPersonCSNY(VKNCommonUtil::stringYYMMDDWithDate(date));
    holder->setPersonHYBH(member.memberNumber);
    return holder;
}

PersonManager::Person PersonManager::addPerson(const Person& person) { return store(person, true); }

// Updates the record with the same member number and account, or creates one when there is none,
// so adding a member twice does not double him. A person without a name is refused with nullptr.
// Otherwise the given object itself comes back, even when the save failed and the change is still
// pending.
PersonManager::Person PersonManager::store(const Person& person, bool announce) {
    if (!person || !person->name() || person->name()->empty() || !sqlite_) return nullptr;
    auto records = fetch("personId == %@ && personHYBH == %@", {storeValue(person->personId()), storeValue(person->personHYBH())},
                         "personId");
    std::shared_ptr<ManagedObject> record = records.empty() ? sqlite_->createEntity() : records.front();
    if (!record) return nullptr;
    record->setValue(storeValue(person->personId()), "personId");
    record->setValue(storeValue(person->name()), "name");
    record->setValue(storeValue(person->relation()), "relation");
    record->setValue(pf::Value(person->sex()), "sex");
    record->setValue(pf::Value(person->age()), "age");
    record->setValue(storeValue(person->personHYBH()), "personHYBH");
    record->setValue(storeValue(person->personGXBH()), "personGXBH");
    record->setValue(storeValue(person->personCSNY()), "personCSNY");
    RelationManager::sharedManager().addRelation(person->relation());
    saved(announce);
    return person;
}

bool PersonManager::saved(bool announce) {
    // A change the store could not write stays with the store's pending changes for the
    // session (the member is told once) and is never announced: a screen that reads the
    // members on the announcement would find the same and store it again, without end.
    if (!sqlite_->saveEntity()) return false;
    if (announce) announceChange();
    return true;
}

PersonManager::Person PersonManager::personInfoWithPersonId(const Text& personId, const Text& HYBH) {
    auto records = fetch("personId == %@ && personHYBH == %@", {storeValue(personId), storeValue(HYBH)}, "name");
    return records.empty() ? nullptr : personFrom(*records.front());
}

// Finds the member by relation number because his member number is the value being replaced, as
// when the holder moves from "0" to a server number. Of several matches only the first by name
// changes. The copy and the record are both set, since they are separate objects.
PersonManager::Person PersonManager::updatePersonWithPersonGXBH(const Text& GXBH, const Text& newPersonId,
                                                                const Text& HYBH) {
    auto records = fetch("personGXBH == %@ && personHYBH == %@", {storeValue(GXBH), storeValue(HYBH)}, "name");
    if (records.empty()) return nullptr;
    auto person = personFrom(*records.front());
    person->setPersonId(newPersonId);
    records.front()->setValue(storeValue(newPersonId), "personId");
    saved(true);
    return person;
}

PersonManager::Person PersonManager::deletePersonWithPersonId(const Text& personId, const Text& HYBH) {
    auto records = fetch("personId == %@ && personHYBH == %@", {storeValue(personId), storeValue(HYBH)}, "name");
    if (records.empty()) return nullptr;
    // Copied before the delete, so that the caller still receives the removed member's data.
    auto person = personFrom(*records.front());
    person->setPersonId(personId);
    sqlite_->deleteEntry(records.front());
    saved(true);
    return person;
}

void PersonManager::deleteTheTrashyMemberWithHYBH(const Text& HYBH, const pf::Array& serverList) {
    const auto local = allPersonWithPersonHYBH(HYBH);
    // Nothing is removed unless the phone has more members than the server's list, and an empty
    // list never clears the account. With two on each side, nothing goes even if the numbers
    // differ.
    if (local.size() <= serverList.size() || serverList.empty()) return;
    std::vector<std::string> listed;
    for (const pf::Value& entry : serverList)
        if (auto number = entry.text("CYBH")) listed.push_back(*number);
    for (const auto& member : local) {
        const auto& id = member->personId();
        // Members without a real server number, the "0" holder included, cannot be matched against
        // the list and stay. With "0", "12" and "15" stored and "12" and "20" listed, only "15" is
        // deleted.
        if (!id || id->empty() || *id == "0" || *id == "(null)" || *id == "<null>") continue;
        if (std::find(listed.begin(), listed.end(), *id) != listed.end()) continue;
        deletePersonWithPersonId(id, HYBH);
    }
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kPersonManagerReset = pf::TestResets::add([] { PersonManager::resetForTesting(); });
}  // namespace
