/*
 * Opens a circle's screen on a given navigation stack, working on its own copy of the record, and
 * resets the shared community data on sign-out.
 */
#include "community/CommunityDoors.h"

#include "community/circles/CommunityCircleViewController.h"
#include "platform/ui/NavigationController.h"

namespace circles_doors {

void openCircle(pf::NavigationController& nav, const CommunityCirclModel& circle) {
    auto screen = std::make_shared<CommunityCircleViewController>();
    screen->setModel(circle);
    nav.pushViewController(screen, true);
}

void signOutOfCommunity() { ShareData::sharedData().reset(); }

}  // namespace circles_doors
