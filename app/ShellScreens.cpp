#include "app/ShellScreens.h"

#include "community/circles/CommunityRootViewController.h"
#include "news/NewsList1ViewController.h"
#include "news/TitleeViewController.h"
#include "personal/GoodsDetailVC.h"
#include "personal/PersonalCenterVC.h"
#include "reports/archive/NewTopViewController.h"

std::vector<std::shared_ptr<pf::ViewController>> ShellScreens::makeTabRoots() {
    return {std::make_shared<NewTopViewController>(), std::make_shared<NewsList1ViewController>(),
            std::make_shared<GoodsDetailVC>(), std::make_shared<CommunityRootViewController>(),
            std::make_shared<PersonalCenterVC>()};
}

// The gesture-lock screen is not part of this build yet.
std::shared_ptr<pf::ViewController> ShellScreens::makeLockScreen(int) { return nullptr; }

// The find-report screen is not part of this build yet.
std::shared_ptr<pf::ViewController> ShellScreens::makeFindReportScreen(const std::string&) { return nullptr; }

std::shared_ptr<pf::ViewController> ShellScreens::makePushWebPage(const std::optional<std::string>& url,
                                                                  const std::string& title, const std::string& pushTag) {
    auto page = TitleeViewController::initWIthURLString(url);
    page->setPushTitle(title);
    page->setPushTag(pushTag);
    return page;
}
