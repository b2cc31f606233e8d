#include "community/circles/CirclesDoorsImpl.h"

#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/ShareData.h"
#include "platform/ui/NavigationController.h"

namespace circles_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openCircle(pf::NavigationController& nav, const CommunityCirclModel& circle) override {
        auto screen = std::make_shared<CommunityCircleViewController>();
        screen->setModel(circle);
        nav.pushViewController(screen, true);
    }

    void signOutOfCommunity() override { ShareData::sharedData().reset(); }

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

}  // namespace circles_doors
