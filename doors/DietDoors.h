#pragma once
// The doors into the diet subsystem for the other subsystems: the diet home, and the
// member's collected foods (the list the favourites show them in is the screen kit's
// screens/CollectFoodView.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/QDCollectDelegate.h"
#include "records/CollectedFood.h"
#include "services/ServiceResult.h"

namespace pf {
class NavigationController;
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
    // Page `page` (from 1, ten to a page) of the signed-in member's collected foods and
    // recipes (GetSCSWXXList): the foods read, or the failure.
    virtual void collectedFoods(int page, ServiceCallback<std::vector<CollectedFood>> answer) = 0;
    // The recipe page (FLDH 1) or the food-material page (FLDH 2) of a collected food, telling
    // collectDelegate (held weakly) of a collect or uncollect there; another kind opens nothing.
    virtual void openCollectedFood(pf::NavigationController& nav, const CollectedFood& food, std::weak_ptr<QDCollectDelegate> collectDelegate) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace diet_doors
