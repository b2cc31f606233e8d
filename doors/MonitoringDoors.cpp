#include "doors/MonitoringDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace monitoring_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("monitoring_doors"); }

void openBloodPressure(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member) { return installed().openBloodPressure(nav, member); }
void openBloodSugar(pf::NavigationController& nav, const std::shared_ptr<PersonInfo>& member) { return installed().openBloodSugar(nav, member); }

}  // namespace monitoring_doors
