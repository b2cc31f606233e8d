#pragma once
// The doors into the family subsystem for the other subsystems: the member list (to manage
// the members or to choose one), the hospital picker, and the member and institution stores
// whose types cross with them (the member panel a screen lays over itself is the screen
// kit's screens/LeftMemberView.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/AdminInfo.h"
#include "records/InstitutionManager.h"
#include "records/MemberListReply.h"
#include "records/MoreMembersManager.h"
#include "records/PersonInfo.h"
#include "records/PersonManager.h"
#include "records/VKNAddPersonViewDelegate.h"

namespace pf {
class NavigationController;
}  // namespace pf

namespace family_doors {

// What the family answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // The member list, to add, edit and remove members.
    virtual void openMemberList(pf::NavigationController& nav) = 0;
    // The member list in choose mode: a tapped row hands its member to `chosen` (nullptr for
    // the account holder's own entry).
    virtual void chooseMember(pf::NavigationController& nav, std::function<void(std::shared_ptr<PersonInfo>)> chosen) = 0;
    // The hospital picker of the hospital-report search, storing the hospital chosen.
    virtual void openHospitalPicker(pf::NavigationController& nav) = 0;
    // The new-member form; the saved member goes to `added` (held weakly).
    virtual void openNewMember(pf::NavigationController& nav, std::weak_ptr<VKNAddPersonViewDelegate> added) = 0;
    // Puts an institution name first in the account's pick list (nothing is stored).
    virtual void addInstitutionToPickList(const std::optional<std::string>& name) = 0;
    // Asks the server again for the account's members, relations and institutions.
    virtual void loadAccountLists() = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace family_doors
