#pragma once
// The doors into the personal centre for the other subsystems.
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace pf {
class NavigationController;
}  // namespace pf

namespace personal_doors {

// Stored true when the member turned the push switch off himself (beside "themessageswitch"):
// the start-up then registers nothing, and becoming active leaves the switch off.
inline constexpr const char* kPushOffByMemberKey = "themessageswitch_offByMember";

// What the personal centre answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // Whether the member's own "off" of the push switch is stored.
    virtual bool memberTurnedPushOff() = 0;
    // The promotion-code page (an experience or invitation code).
    virtual void openPromotionCode(pf::NavigationController& nav) = 0;
    // The 衡豆 recharge screen.
    virtual void openRecharge(pf::NavigationController& nav) = 0;
    // The signed-in member's finance screen (我的财务).
    virtual void openFinancial(pf::NavigationController& nav) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace personal_doors
