#include "doors/DietDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace diet_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("diet_doors"); }

void openDietHome(pf::NavigationController& nav) { return installed().openDietHome(nav); }
void openDietHome(pf::NavigationController& nav, std::int64_t contentOffsetX) { return installed().openDietHome(nav, contentOffsetX); }
std::shared_ptr<pf::View> collectedFoodsPage(pf::Rect frame, pf::ViewController& host) { return installed().collectedFoodsPage(std::move(frame), host); }
bool collectedFoodsEmpty(pf::View& page) { return installed().collectedFoodsEmpty(page); }
void loadCollectedFoods(pf::View& page) { return installed().loadCollectedFoods(page); }

}  // namespace diet_doors
