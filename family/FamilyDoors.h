#pragma once
// The doors into the family subsystem for the other subsystems: the member list (to manage
// the members or to choose one), the hospital picker, the member panel a screen lays over
// itself, and the member and institution stores whose types cross with them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "family/AdminInfo.h"
#include "family/ChangeMemberDelegate.h"
#include "family/InstitutionManager.h"
#include "family/MemberListReply.h"
#include "family/MoreMembersManager.h"
#include "family/PersonInfo.h"
#include "family/PersonManager.h"
#include "family/VKNAddPersonViewDelegate.h"
#include "platform/gfx/Geometry.h"

namespace pf {
class NavigationController;
class View;
}  // namespace pf
class LeftMemberView;

namespace family_doors {

// The member list, to add, edit and remove members.
void openMemberList(pf::NavigationController& nav);
// The member list in choose mode: a tapped row hands its member to `chosen` (nullptr for
// the account holder's own entry).
void chooseMember(pf::NavigationController& nav, std::function<void(std::shared_ptr<PersonInfo>)> chosen);
// The hospital picker of the hospital-report search, storing the hospital chosen.
void openHospitalPicker(pf::NavigationController& nav);
// The new-member form; the saved member goes to `added` (held weakly).
void openNewMember(pf::NavigationController& nav, std::weak_ptr<VKNAddPersonViewDelegate> added);
// Puts an institution name first in the account's pick list (nothing is stored).
void addInstitutionToPickList(const std::optional<std::string>& name);
// Asks the server again for the account's members, relations and institutions.
void loadAccountLists();

// The member panel over `frame`: names with their report counts, `selectedRow` marked;
// every choice goes to `owner`.
std::shared_ptr<pf::View> memberPanel(pf::Rect frame, std::vector<std::string> names, std::vector<std::string> counts,
                                      std::int64_t selectedRow, changeMemberDelegate* owner);
void reloadMemberPanel(pf::View& panel, std::vector<std::string> names, std::vector<std::string> counts,
                       std::int64_t selectedRow);
// A panel's owner from now on (nullptr: none, as its owner goes).
void setMemberPanelOwner(pf::View& panel, changeMemberDelegate* owner);
// The panel made by memberPanel as what it is (nullptr for none).
LeftMemberView* asMemberPanel(pf::View* panel);

}  // namespace family_doors
