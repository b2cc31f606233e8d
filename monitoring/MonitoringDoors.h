#pragma once
// The doors into the readings subsystem for the other subsystems: a member's blood-pressure
// and blood-sugar pages, and the reading stores and rules whose types cross with them.
#include <memory>

#include "monitoring/BloodLevelRules.h"
#include "monitoring/BloodSugarDatabase.h"
#include "monitoring/MonitorDatabase.h"

namespace pf {
class NavigationController;
}
class PersonInfo;

namespace monitoring_doors {

// The member's blood-pressure or blood-sugar page.
void openBloodPressure(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member);
void openBloodSugar(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member);

}  // namespace monitoring_doors
