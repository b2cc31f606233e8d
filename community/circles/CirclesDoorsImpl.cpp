/*
 * Gives other subsystems their way into the community: a circle's screen, the sign-in state, and
 * the user's nick name and id. The one FeatureDoors object keeps no state of its own; what it
 * reads and sets lives in ShareData::sharedData(). installDoors hands it to install, then adds the
 * observer that resets the same ShareData at sign-out.
 */
#include "community/circles/CirclesDoorsImpl.h"

#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/ShareData.h"
#include "doors/AccountDoors.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TestResets.h"
#include "platform/ui/NavigationController.h"

namespace circles_doors {
namespace {

// Only its address is used, as the observer's identity; the value is never read.
constexpr char kSignOutObserver = 0;

// Every sign-out ends the community session too (its id goes back to "0").
void addSignOutObserver() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Taking the former entry out first keeps a repeated call from leaving two observers.
    center.removeObserver(&kSignOutObserver);
    center.addObserver(&kSignOutObserver, AccountDoors::kDidSignOutNotification,
                       [](const pf::Notification&) { ShareData::sharedData().reset(); });
}

class FeatureDoors final : public Doors {
public:
    void openCircle(pf::NavigationController& nav, const CommunityCirclModel& circle) override {
        auto screen = std::make_shared<CommunityCircleViewController>();
        // The model goes in before the push, so the screen has its circle by the time it is shown.
        screen->setModel(circle);
        nav.pushViewController(screen, true);
    }

    bool isSignedInToCommunity() override {
        return ShareData::sharedData().isSignedIn();
    }

    void setCommunityUser(std::optional<std::string> nickName, std::optional<std::string> userId) override {
        ShareData::sharedData().setIsSetName(std::move(nickName));
        ShareData::sharedData().setUserId(std::move(userId));
    }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void observeAccount() {
    // A function static, so the reset hook is registered once however often this runs; the
    // observer itself is added on each call.
    [[maybe_unused]] static const bool kAddedAfterReset = pf::TestResets::add(addSignOutObserver);
    addSignOutObserver();
}

void installDoors() {
    install(implementation());
    observeAccount();
}

}  // namespace circles_doors
