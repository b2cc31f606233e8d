#pragma once
// The member store: the family members of every account that signed in on the phone, in
// the object store "person.sqlite". A member is one record per (account, member number):
// storing a member replaces only the record of the same number under the same account, so
// a member of one account is never moved to another. Used on the main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/PersonInfo.h"
#include "foundation/ReportSQlite.h"
#include "foundation/SignedInMember.h"
#include "platform/core/Value.h"

class PersonManager {
public:
    using Text = std::optional<std::string>;
    using Person = std::shared_ptr<PersonInfo>;

    // Posted on the main queue after stored members were added, renumbered or deleted: once
    // for all the changes made in one turn of the main queue (a whole member-list
    // synchronisation is one announcement). Screens that show members read them again.
    static constexpr const char* kMembersDidChangeNotification = "PersonManager_MembersDidChange";

    static PersonManager& sharedManager();
    static void resetForTesting();

    // The account's members ordered by relation number (a missing or non-numeric one counts
    // as 0), equal numbers by name. An account without members while signed in first gets
    // its holder, built from the stored sign-in reply.
    std::vector<Person> allPersonWithPersonHYBH(const Text& HYBH);
    // Builds the account holder ("自己", number "0", relation "0") from a sign-in reply and
    // stores him.
    Person addSelfMemberWithLoginInfo(const SignedInMember& member);
    // Inserts the member, or replaces the kept fields of the record with the same number
    // under the same account; a member without a name is not stored (nothing comes back).
    // A change the store cannot write is kept in memory for the session, unannounced.
    Person addPerson(const Person& person);
    Person personInfoWithPersonId(const Text& personId, const Text& HYBH);
    // Gives the first member (by name) with that relation number the new member number.
    Person updatePersonWithPersonGXBH(const Text& GXBH, const Text& newPersonId, const Text& HYBH);
    // Deletes the first such member and gives back what was stored.
    Person deletePersonWithPersonId(const Text& personId, const Text& HYBH);
    // Deletes the local members the server list (entries with "CYBH") does not name, only
    // when the local list is longer; never the holder's "0" nor a blank number.
    void deleteTheTrashyMemberWithHYBH(const Text& HYBH, const pf::Array& serverList);

    const std::shared_ptr<ReportSQlite>& sqlite() const { return sqlite_; }
    void setSqlite(std::shared_ptr<ReportSQlite> sqlite) { sqlite_ = std::move(sqlite); }

private:
    PersonManager();
    void announceChange();
    static Person selfMemberFrom(const SignedInMember& member);
    Person store(const Person& person, bool announce);
    // Saves the pending changes and announces them (when asked); false, unannounced, when
    // the store could not write them.
    bool saved(bool announce);
    std::vector<std::shared_ptr<ManagedObject>> fetch(const std::string& format, pf::Array args,
                                                      const std::string& sortKey);

    std::shared_ptr<ReportSQlite> sqlite_;
    std::shared_ptr<bool> announcing_ = std::make_shared<bool>(false);  // an announcement is queued
};
