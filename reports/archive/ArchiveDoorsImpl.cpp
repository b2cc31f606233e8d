#include "reports/archive/ArchiveDoorsImpl.h"

#include "reports/archive/LoginAccount_ReportList.h"

#include "doors/AccountDoors.h"
#include "screens/BasesViewController.h"
#include "screens/HealthCheckNameViewController.h"
#include "screens/LostSignIn.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TestResets.h"
#include "platform/ui/NavigationController.h"

namespace archive_doors {
namespace {

constexpr char kAccountObserver = 0;

// A sign-in's member whose reports are due: his report list is downloaded now; one that
// could not be had is told over the screen in front (a refusal with the server's words), so
// that an empty list is not taken for having no reports. A reply that says the sign-in is
// lost signs the member out once, told once.
void addAccountObserver() {
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(&kAccountObserver);
    center.addObserver(&kAccountObserver, AccountDoors::kMemberReportsDueNotification, [](const pf::Notification& n) {
        const auto stored = LoginAccount_ReportList::requestMySelfReportListWithHYBH(n.userInfo.text("HYBH"), n.userInfo.text("CYBH"),
                                                                       std::string(), 0);
        if (stored || lost_sign_in::ended(stored, [](const std::string& told) { BaseScreen::toastOverRoot(told); })) return;
        BaseScreen::toastOverRoot(stored.failureText(kServiceFailureText));
    });
}

class FeatureDoors final : public Doors {
public:
    void openReportSearchByName(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<HealthCheckNameViewController>(), true);
    }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void observeAccount() {
    [[maybe_unused]] static const bool kAddedAfterReset = pf::TestResets::add(addAccountObserver);
    addAccountObserver();
}

void installDoors() {
    install(implementation());
    observeAccount();
}

}  // namespace archive_doors
