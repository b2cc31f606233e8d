#include "encyclopedia/EncyclopediaDoorsImpl.h"

#include "encyclopedia/JiBingViewController.h"
#include "encyclopedia/browse/BaiKeViewController.h"
#include "encyclopedia/detail/CollectEncyclopediaView.h"
#include "platform/ui/NavigationController.h"

namespace encyclopedia_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request) override {
        openAbnormality(nav, request, "体检异常解读");
    }

    void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request, const std::string& title) override {
        auto page = std::make_shared<JiBingViewController>();
        page->setCurrentTitle(title);
        page->setJibingRequest(request);
        page->setAllDataKey("JBJD");
        page->setGetOrPoseMode(0);
        page->setGetDoctorArray({"全科", ""});
        nav.pushViewController(page, true);
    }

    void openEncyclopediaHub(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<BaiKeViewController>(), true);
    }

    std::shared_ptr<pf::View> collectedEntriesPage(pf::Rect frame) override { return std::make_shared<CollectEncyclopediaView>(frame); }

    bool collectedEntriesEmpty(pf::View& page) override {
        return static_cast<CollectEncyclopediaView&>(page).dataSourceArrays().empty();
    }

    void loadCollectedEntries(pf::View& page) override { static_cast<CollectEncyclopediaView&>(page).getDataSource(); }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace encyclopedia_doors
