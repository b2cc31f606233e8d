#include "family/FamilyDoorsImpl.h"

#include "family/FamilyMemberListVC.h"
#include "family/HospitalPickers.h"
#include "family/ManagerAdminInfo.h"
#include "family/VKNAddFamilyMembersVC.h"
#include "platform/ui/NavigationController.h"

namespace family_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openMemberList(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<FamilyMemberListVC>(), true);
    }

    void chooseMember(pf::NavigationController& nav, std::function<void(std::shared_ptr<PersonInfo>)> chosen) override {
        auto list = std::make_shared<FamilyMemberListVC>();
        list->selectMemberWithBlock(std::move(chosen));
        nav.pushViewController(list, true);
    }

    void openHospitalPicker(pf::NavigationController& nav) override { nav.pushViewController(HospitalPickers::pickerForOpener(), true); }

    void openNewMember(pf::NavigationController& nav, std::weak_ptr<VKNAddPersonViewDelegate> added) override {
        auto form = std::make_shared<VKNAddFamilyMembersVC>();
        form->setMemberDelegate(std::move(added));
        nav.pushViewController(form, true);
    }

    void addInstitutionToPickList(const std::optional<std::string>& name) override {
        ManagerAdminInfo::sharedManager()->addInsitution(name);
    }

    void loadAccountLists() override { ManagerAdminInfo::sharedManager()->adminInit({}); }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace family_doors
