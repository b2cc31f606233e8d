#pragma once
// The doors into the encyclopedia for the other subsystems: the hub 百科 and the abnormality
// interpretation of a link in a report's content.
#include <string>

#include "platform/net/Http.h"

namespace pf {
class NavigationController;
}

namespace encyclopedia_doors {

// "体检异常解读" of the page `request` asks for, with the general-practice doctors.
void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request);
// The same page under its own title (a disease's name).
void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request, const std::string& title);

// 百科, the encyclopedia hub.
void openEncyclopediaHub(pf::NavigationController& nav);

}  // namespace encyclopedia_doors
