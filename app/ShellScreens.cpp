/*
 * Builds the shell's screens and sets them up before handing them over as plain view controllers,
 * so the caller needs none of their concrete types. The news root also gets a callback that takes
 * the pushed article's ID out of the shared push holder.
 */
#include "app/ShellScreens.h"

#include "account/SudokuLockViewController.h"

#include "community/circles/CommunityRootViewController.h"
#include "news/NewsList1ViewController.h"
#include "news/messages/TitleeViewController.h"
#include "app/isPushModel.h"
#include "personal/shop/GoodsDetailVC.h"
#include "personal/PersonalCenterVC.h"
#include "screens/HealthCheckNameViewController.h"
#include "reports/archive/NewTopViewController.h"

std::vector<std::shared_ptr<pf::ViewController>> ShellScreens::makeTabRoots() {
    auto news = std::make_shared<NewsList1ViewController>();
    // The news tab opens the article of a news push once, at its next appearance.
    news->setPushedArticle([] {
        // The ID is copied out before the holder is reset. With "ID" = "12" the first call returns
        // "12" and the next returns "", so the same article isn't opened twice.
        auto& holder = isPushModel::shareInstance();
        const std::string id = pf::Value(holder.dicIsPushUserInfo()).text("ID").value_or("");
        holder.setDicIsPushUserInfo(pf::Dict{{"ID", pf::Value("")}});
        return id;
    });
    return {std::make_shared<NewTopViewController>(), news,
            std::make_shared<GoodsDetailVC>(), std::make_shared<CommunityRootViewController>(),
            std::make_shared<PersonalCenterVC>()};
}

// Only the check mode swaps cancel for the forget button; the create, modify and clear modes keep
// the screen as initWithType made it.
std::shared_ptr<pf::ViewController> ShellScreens::makeLockScreen(int lockViewType) {
    auto lock = SudokuLockViewController::initWithType(lockViewType);
    if (lockViewType == SudokuLockViewController::kVerify) lock->showForgetInsteadOfCancel();
    return lock;
}

std::shared_ptr<pf::ViewController> ShellScreens::makeFindReportScreen(const std::string& pushTag) {
    auto find = std::make_shared<HealthCheckNameViewController>();
    find->setPushTag(pushTag);
    return find;
}

// A missing address is passed on as nullopt, not turned into an empty text.
std::shared_ptr<pf::ViewController> ShellScreens::makePushWebPage(const std::optional<std::string>& url,
                                                                  const std::string& title, const std::string& pushTag) {
    auto page = TitleeViewController::initWIthURLString(url);
    page->setPushTitle(title);
    page->setPushTag(pushTag);
    return page;
}
