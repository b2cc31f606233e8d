#pragma once
// The doors into the encyclopedia for the other subsystems: the hub 百科 and the abnormality
// interpretation of a link in a report's content.
#include <memory>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/net/Http.h"

namespace pf {
class NavigationController;
class View;
}  // namespace pf

namespace encyclopedia_doors {

// What the encyclopedia answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // "体检异常解读" of the page `request` asks for, with the general-practice doctors.
    virtual void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request) = 0;
    // The same page under its own title (a disease's name).
    virtual void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request, const std::string& title) = 0;
    // 百科, the encyclopedia hub.
    virtual void openEncyclopediaHub(pf::NavigationController& nav) = 0;
    // The favourites' page of the member's collected entries (it finds the screen showing it
    // to open an entry); whether it holds no entry yet, and the load of its next page.
    virtual std::shared_ptr<pf::View> collectedEntriesPage(pf::Rect frame) = 0;
    virtual bool collectedEntriesEmpty(pf::View& page) = 0;
    virtual void loadCollectedEntries(pf::View& page) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace encyclopedia_doors
