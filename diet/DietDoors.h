#pragma once
// The doors into the diet subsystem for the other subsystems: the diet home.
#include <cstdint>
#include <memory>

#include "platform/gfx/Geometry.h"

namespace pf {
class NavigationController;
class View;
class ViewController;
}  // namespace pf

namespace diet_doors {

// The diet home on its first page.
void openDietHome(pf::NavigationController& nav);
// The diet home opened at a horizontal offset in points (twice the screen width: its
// third page).
void openDietHome(pf::NavigationController& nav, std::int64_t contentOffsetX);

// The favourites' page of the member's collected foods and recipes, opening their detail
// pages on host's stack; whether it holds no row yet, and the load of its next page.
std::shared_ptr<pf::View> collectedFoodsPage(pf::Rect frame, pf::ViewController& host);
bool collectedFoodsEmpty(pf::View& page);
void loadCollectedFoods(pf::View& page);

}  // namespace diet_doors
