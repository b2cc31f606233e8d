/*
 * Implements the Doors interface for the news screens and hands one shared object to install. Each
 * door builds a controller, gives it its input and delegates, and pushes it with animation. The
 * object keeps no state of its own, so calls don't depend on one another; installDoors has to run
 * before callers can reach these doors through the installed interface.
 */
#include "news/NewsDoorsImpl.h"

#include "news/NewsContentDetailViewController.h"
#include "news/messages/MessgeCoverpageViewController.h"
#include "news/messages/QRBHealthPushViewController.h"
#include "news/messages/TitleeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/core/UserDefaults.h"

namespace news_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openMessages(pf::NavigationController& nav, const std::string& messageType) override {
        auto list = std::make_shared<MessgeCoverpageViewController>();
        list->setMessgaeType(messageType);
        nav.pushViewController(list, true);
    }

    void openMessagePage(pf::NavigationController& nav, const std::optional<std::string>& url, const std::optional<std::string>& title) override {
        auto page = TitleeViewController::initWIthURLString(url);
        if (title) page->setPushTitle(title);
        nav.pushViewController(page, true);
    }

    void openArticleFromBaike(pf::NavigationController& nav, const NewsRecord& record, std::weak_ptr<collectionNewsDelegate> delegate) override {
        // The origin goes through user defaults rather than a setter, so it is written before the
        // page is constructed. The favourites door below leaves this key alone and passes its two
        // delegates instead.
        pf::UserDefaults::standard().setBool(true, NewsContentDetailViewController::kFromBaikeKey);
        pf::UserDefaults::standard().synchronize();
        auto page = std::make_shared<NewsContentDetailViewController>();
        page->setModel(record);
        page->setDelegate(std::move(delegate));
        nav.pushViewController(page, true);
    }

    void openPushHistory(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<QRBHealthPushViewController>(), true);
    }

    void openArticleFromFavourites(pf::NavigationController& nav, const NewsRecord& record, std::weak_ptr<QDCollectDelegate> collectDelegate, std::weak_ptr<ShareNewsDelegate> shareDelegate) override {
        auto page = std::make_shared<NewsContentDetailViewController>();
        page->setModel(record);
        page->setCollectStateDelegate(std::move(collectDelegate));
        page->setShareDelegate(std::move(shareDelegate));
        nav.pushViewController(page, true);
    }
};

}  // namespace

Doors& implementation() {
    // Built on the first call and alive until the program ends, so a reference handed out stays
    // valid.
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace news_doors
