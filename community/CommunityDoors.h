#pragma once
// The doors into the community for the other subsystems: opening a circle, the community
// server's client (CommunityNetWork, with its reply reader), the community session
// (ShareData) and forgetting it when the member signs out; the picture-over-title button
// of the favourite and share actions (CollectButton).
#include "community/circles/CollectButton.h"
#include "community/circles/CommunityCirclModel.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/ShareData.h"

namespace pf {
class NavigationController;
}

namespace circles_doors {

void openCircle(pf::NavigationController& nav, const CommunityCirclModel& circle);
// Forgets the community user id and nickname (the account's sign-out calls it).
void signOutOfCommunity();

}  // namespace circles_doors

namespace members_doors {

// Opens the signed-in member's own community centre (个人社区).
void openPersonalCommunity(pf::NavigationController& nav, bool animated = true);

}  // namespace members_doors
