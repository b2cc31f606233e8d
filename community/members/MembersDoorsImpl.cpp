/*
 * Supplies the Doors object that pushes a new personal community page at each call; being a
 * function-local static, it stays valid for install until the program ends.
 */
#include "community/members/MembersDoorsImpl.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "platform/ui/NavigationController.h"

namespace members_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openPersonalCommunity(pf::NavigationController& nav, bool animated) override {
        nav.pushViewController(std::make_shared<QDPesonnalCommunityVC>(), animated);
    }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace members_doors
