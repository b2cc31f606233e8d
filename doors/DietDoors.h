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

// What the diet answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // The diet home on its first page.
    virtual void openDietHome(pf::NavigationController& nav) = 0;
    // The diet home opened at a horizontal offset in points (twice the screen width: its
    // third page).
    virtual void openDietHome(pf::NavigationController& nav, std::int64_t contentOffsetX) = 0;
    // The favourites' page of the member's collected foods and recipes, opening their detail
    // pages on host's stack; whether it holds no row yet, and the load of its next page.
    virtual std::shared_ptr<pf::View> collectedFoodsPage(pf::Rect frame, pf::ViewController& host) = 0;
    virtual bool collectedFoodsEmpty(pf::View& page) = 0;
    virtual void loadCollectedFoods(pf::View& page) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace diet_doors
