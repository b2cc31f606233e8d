#pragma once
// The doors into the health plans and the health self-test for the other subsystems.
namespace pf {
class NavigationController;
}

namespace plans_doors {

// What the health plans answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // 健康自测: the member's last result when iskey is on, else the index of questions.
    virtual void openHealthTest(pf::NavigationController& nav, bool iskey) = 0;
    // 健康习惯: the habit plan list.
    virtual void openHealthHabits(pf::NavigationController& nav, bool animated = true) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace plans_doors
