/*
 * Opens the personal community page by pushing a new instance onto the navigation controller the
 * caller passes in.
 */
#include "community/CommunityDoors.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "platform/ui/NavigationController.h"

namespace members_doors {

void openPersonalCommunity(pf::NavigationController& nav, bool animated) {
    nav.pushViewController(std::make_shared<QDPesonnalCommunityVC>(), animated);
}

}  // namespace members_doors
