/*
 * Implements the family doors by building a fresh screen for each opening and pushing it, and by
 * passing the list requests on to the shared account manager. Beside the doors, it listens for
 * profile changes and copies a new member name into the member store. Installing does both, the
 * doors first and then the observer.
 */
#include "family/FamilyDoorsImpl.h"

#include "family/FamilyMemberListVC.h"
#include "family/HospitalPickers.h"
#include "family/ManagerAdminInfo.h"
#include "family/VKNAddFamilyMembersVC.h"
#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TestResets.h"
#include "platform/ui/NavigationController.h"
#include "records/PersonManager.h"

namespace family_doors {
namespace {

// Only the address of this constant matters: it identifies the observer, so that it can be found
// and removed again. Its value is never read.
constexpr char kProfileObserver = 0;

// The member's new name, taken by the service, is his own entry's name in the member store
// too (the account holder, relation number "0"): every screen that lists the members shows
// it from there, now and after a restart.
void renameHolder(const std::string& name) {
    auto& people = PersonManager::sharedManager();
    const auto account = SignedInAccount::memberNumber();
    for (const auto& person : people.allPersonWithPersonHYBH(account)) {
        // Only entries with relation number "0" are touched, and one that already has the name is
        // skipped, which saves a needless write to the store.
        if (person->personGXBH() != "0" || person->name() == name) continue;
        person->setName(name);
        // The changed entry is handed back to the store, since setName alone alters just the
        // object in hand.
        people.addPerson(person);
    }
}

void addProfileObserver() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Removing the old registration first makes repeated calls harmless; without it a second call
    // could leave two observers, each renaming on every notification.
    center.removeObserver(&kProfileObserver);
    center.addObserver(&kProfileObserver, AccountDoors::kProfileDidChangeNotification, [](const pf::Notification& n) {
        const auto name = n.userInfo.text(AccountDoors::kProfileNameKey);
        // A profile change that carries no name, or an empty one, leaves the stored name alone.
        if (name && !name->empty()) renameHolder(*name);
    });
}

class FeatureDoors final : public Doors {
public:
    void openMemberList(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<FamilyMemberListVC>(), true);
    }

    void chooseMember(pf::NavigationController& nav, std::function<void(std::shared_ptr<PersonInfo>)> chosen) override {
        auto list = std::make_shared<FamilyMemberListVC>();
        // The callback is set before the push, so the list is in choose mode by the time it
        // appears.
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

void observeAccount() {
    // A function-local static is initialised once, so the hook is registered with the test resets
    // a single time however often this runs, while the call below renews the observer each time.
    [[maybe_unused]] static const bool kAddedAfterReset = pf::TestResets::add(addProfileObserver);
    addProfileObserver();
}

void installDoors() {
    install(implementation());
    observeAccount();
}

}  // namespace family_doors
