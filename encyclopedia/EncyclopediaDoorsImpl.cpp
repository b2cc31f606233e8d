/*
 * Answers the encyclopedia's doors by building a page, giving it its data through setters and
 * pushing it on the caller's navigation controller. The abnormality page gets a prepared request,
 * while a collected entry is first matched to a detail page by its kind. Listing the collected
 * entries is the exception: it shows nothing and passes the caller's callback on to the service
 * call. A single shared object stands behind the doors, and installDoors() registers it.
 */
#include "encyclopedia/EncyclopediaDoorsImpl.h"

#include "encyclopedia/JiBingViewController.h"
#include "encyclopedia/browse/BaiKeViewController.h"
#include "encyclopedia/detail/EncyCollectCalls.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "encyclopedia/detail/ZZBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "platform/ui/NavigationController.h"

namespace encyclopedia_doors {
namespace {

// Shared by all page requests, because a page number only means the same entries while the size
// stays the same.
constexpr int kCollectedPageSize = 10;

// A detail page with its number and name as the collected entry gives them.
template <class Page>
std::shared_ptr<Page> detailPage(void (Page::*setNumber)(std::optional<std::string>),
                                 void (Page::*setName)(std::optional<std::string>),
                                 const CollectedEntry& record) {
    // The setters come in as member pointers because each page class names its number and name
    // differently; both values are passed on as optionals, so a missing one stays missing.
    auto page = std::make_shared<Page>();
    (page.get()->*setNumber)(record.XXBH);
    (page.get()->*setName)(record.Title);
    return page;
}

// Holds no state of its own, so one object can serve all callers.
class FeatureDoors final : public Doors {
public:
    void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request) override {
        openAbnormality(nav, request, "体检异常解读");
    }

    void openAbnormality(pf::NavigationController& nav, const pf::HttpRequest& request, const std::string& title) override {
        // Everything is set before the push, because the page reads its title, request and section
        // key while its view loads.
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

    void collectedEntries(int page, ServiceCallback<CollectedEntries> answer) override {
        ency_calls::collectedPage(kCollectedPageSize, page, std::move(answer));
    }

    // The kind picks the page class, and an entry of a kind not listed here opens nothing.
    void openCollectedEntry(pf::NavigationController& nav, const CollectedEntry& record, std::weak_ptr<QDCollectDelegate> delegate) override {
        std::shared_ptr<EncyDetailViewController> page;
        switch (record.kind()) {
            case 0: page = detailPage(&JYJBXXDetailViewController::setJYJBBH, &JYJBXXDetailViewController::setJYJBMC, record); break;
            case 1: page = detailPage(&JBBKDetailViewController::setJBBH, &JBBKDetailViewController::setJBMC, record); break;
            case 2: page = detailPage(&YYBKDetailViewController::setYPXXBH, &YYBKDetailViewController::setYPMC, record); break;
            case 3: page = detailPage(&ZZBKDetailViewController::setZZBH, &ZZBKDetailViewController::setZZMC, record); break;
            case 4: {
                // Written out because this page takes its name as a plain bar title, so a missing
                // title has to become an empty string.
                auto sport = std::make_shared<YDBKDetailViewController>();
                sport->setYDXXBH(record.XXBH);
                sport->setBarTitle(record.Title.value_or(""));
                page = sport;
                break;
            }
            case 5: page = detailPage(&JYBKKPDetailViewController::setJYKPBH, &JYBKKPDetailViewController::setJYKPMC, record); break;
            // Leaving here guarantees that page is set once the switch is passed.
            default: return;
        }
        page->setDelegate(std::move(delegate));
        nav.pushViewController(page, true);
    }
};

}  // namespace

// The static is built on the first call and lives until the program ends, so the reference handed
// to install() stays valid.
Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace encyclopedia_doors
