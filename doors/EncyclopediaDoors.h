#pragma once
// The doors into the encyclopedia for the other subsystems: the hub 百科, the abnormality
// interpretation of a link in a report's content, and the member's collected entries (the
// list the favourites show them in is the screen kit's screens/CollectEncyclopediaView.h).
#include <memory>
#include <string>

#include "foundation/QDCollectDelegate.h"
#include "platform/net/Http.h"
#include "records/CollectedEntry.h"
#include "services/ServiceResult.h"

namespace pf {
class NavigationController;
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
    // Page `page` (from 1, ten to a page) of the member's collected entries with the server's
    // count of them; a reply without its "data" list, or whose values have the wrong types,
    // is a failure, never a page without entries.
    virtual void collectedEntries(int page, ServiceCallback<CollectedEntries> answer) = 0;
    // The page of a collected entry by its kind (gene disease, disease, medicine, symptom,
    // sport, gene popular science; any other kind opens nothing), telling collectDelegate
    // (held weakly) of a collect or uncollect there.
    virtual void openCollectedEntry(pf::NavigationController& nav, const CollectedEntry& entry, std::weak_ptr<QDCollectDelegate> collectDelegate) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace encyclopedia_doors
