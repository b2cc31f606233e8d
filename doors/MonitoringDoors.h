#pragma once
// The doors into the readings subsystem for the other subsystems: a member's blood-pressure
// and blood-sugar pages, and the reading stores and rules whose types cross with them.
#include <memory>

#include "records/BloodLevelRules.h"
#include "records/BloodSugarDatabase.h"
#include "records/MonitorDatabase.h"

namespace pf {
class NavigationController;
}
class PersonInfo;

namespace monitoring_doors {

// What the readings answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // The member's blood-pressure or blood-sugar page.
    virtual void openBloodPressure(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member) = 0;
    virtual void openBloodSugar(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace monitoring_doors
