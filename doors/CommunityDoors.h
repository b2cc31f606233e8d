#pragma once
// The doors into the community for the other subsystems: opening a circle or the member's
// own community centre, the community identity and forgetting it when the member signs out.
#include <optional>
#include <string>

#include "records/CommunityCirclModel.h"

namespace pf {
class NavigationController;
}

namespace circles_doors {

// What the community answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    virtual void openCircle(pf::NavigationController& nav, const CommunityCirclModel& circle) = 0;
    // Whether the member's community identity is known (a user id and nickname).
    virtual bool isSignedInToCommunity() = 0;
    // Keeps the community identity the community server answered for the member.
    virtual void setCommunityUser(std::optional<std::string> nickName, std::optional<std::string> userId) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace circles_doors

namespace members_doors {

// What the community answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // Opens the signed-in member's own community centre (个人社区).
    virtual void openPersonalCommunity(pf::NavigationController& nav, bool animated = true) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace members_doors
