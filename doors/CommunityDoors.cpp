#include "doors/CommunityDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace circles_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("circles_doors"); }

void openCircle(pf::NavigationController& nav, const CommunityCirclModel& circle) { return installed().openCircle(nav, circle); }
bool isSignedInToCommunity() { return installed().isSignedInToCommunity(); }
void setCommunityUser(std::optional<std::string> nickName, std::optional<std::string> userId) { return installed().setCommunityUser(std::move(nickName), std::move(userId)); }

}  // namespace circles_doors

namespace members_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("members_doors"); }

void openPersonalCommunity(pf::NavigationController& nav, bool animated) { return installed().openPersonalCommunity(nav, animated); }

}  // namespace members_doors
