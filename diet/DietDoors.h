#pragma once
// The doors into the diet subsystem for the other subsystems: the diet home.
namespace pf {
class NavigationController;
}

namespace diet_doors {

// The diet home on its first page.
void openDietHome(pf::NavigationController& nav);

}  // namespace diet_doors
