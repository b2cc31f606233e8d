#include "doors/FamilyDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace family_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("family_doors"); }

void openMemberList(pf::NavigationController& nav) { return installed().openMemberList(nav); }
void chooseMember(pf::NavigationController& nav, std::function<void(std::shared_ptr<PersonInfo>)> chosen) { return installed().chooseMember(nav, std::move(chosen)); }
void openHospitalPicker(pf::NavigationController& nav) { return installed().openHospitalPicker(nav); }
void openNewMember(pf::NavigationController& nav, std::weak_ptr<VKNAddPersonViewDelegate> added) { return installed().openNewMember(nav, std::move(added)); }
void addInstitutionToPickList(const std::optional<std::string>& name) { return installed().addInstitutionToPickList(name); }
void loadAccountLists() { return installed().loadAccountLists(); }
std::shared_ptr<pf::View> memberPanel(pf::Rect frame, std::vector<std::string> names, std::vector<std::string> counts, std::int64_t selectedRow, changeMemberDelegate* owner) { return installed().memberPanel(std::move(frame), std::move(names), std::move(counts), selectedRow, owner); }
void reloadMemberPanel(pf::View& panel, std::vector<std::string> names, std::vector<std::string> counts, std::int64_t selectedRow) { return installed().reloadMemberPanel(panel, std::move(names), std::move(counts), selectedRow); }
void setMemberPanelOwner(pf::View& panel, changeMemberDelegate* owner) { return installed().setMemberPanelOwner(panel, owner); }
LeftMemberView* asMemberPanel(pf::View* panel) { return installed().asMemberPanel(panel); }

}  // namespace family_doors
