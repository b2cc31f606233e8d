#pragma once
// The doors into the diet subsystem for the other subsystems: the diet home.
#include <cstdint>

namespace pf {
class NavigationController;
}

namespace diet_doors {

// The diet home on its first page.
void openDietHome(pf::NavigationController& nav);
// The diet home opened at a horizontal offset in points (twice the screen width: its
// third page).
void openDietHome(pf::NavigationController& nav, std::int64_t contentOffsetX);

}  // namespace diet_doors
