#pragma once
// The doors into the health plans and the health self-test for the other subsystems.
namespace pf {
class NavigationController;
}

namespace plans_doors {

// 健康自测: the member's last result when iskey is on, else the index of questions.
void openHealthTest(pf::NavigationController& nav, bool iskey);
// 健康习惯: the habit plan list.
void openHealthHabits(pf::NavigationController& nav, bool animated = true);


// What the health plans answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    virtual void openHealthTest(pf::NavigationController& nav, bool iskey) = 0;
    virtual void openHealthHabits(pf::NavigationController& nav, bool animated) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace plans_doors
