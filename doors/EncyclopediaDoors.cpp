#include "doors/EncyclopediaDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace encyclopedia_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("encyclopedia_doors"); }

void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request) { return installed().openAbnormality(nav, request); }
void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request, const std::string& title) { return installed().openAbnormality(nav, request, title); }
void openEncyclopediaHub(pf::NavigationController& nav) { return installed().openEncyclopediaHub(nav); }
std::shared_ptr<pf::View> collectedEntriesPage(pf::Rect frame) { return installed().collectedEntriesPage(std::move(frame)); }
bool collectedEntriesEmpty(pf::View& page) { return installed().collectedEntriesEmpty(page); }
void loadCollectedEntries(pf::View& page) { return installed().loadCollectedEntries(page); }

}  // namespace encyclopedia_doors
