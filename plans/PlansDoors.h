#pragma once
// The doors into the health plans for the other subsystems.
namespace pf {
class NavigationController;
}

namespace plans_doors {

// The health self-test page; `iskey` false shows the self-test index, true the last result.
void openHealthTest(pf::NavigationController& nav, bool iskey);

}  // namespace plans_doors
