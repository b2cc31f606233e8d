/*
 * Supplies the search-specific parts of the shared list screen: buildViews titles the screen and
 * adds the list, ask requests one page of results for the keyword, and open pushes the screen that
 * fits the chosen row. The keyword has to be set before the views are built, because the title is
 * read from it there.
 */
#include "encyclopedia/exam_nutrition_sport/YDBKSearchViewController.h"

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKFLViewController.h"
#include "platform/ui/NavigationController.h"

void YDBKSearchViewController::buildViews() {
    setBarTitle(gjz_);
    addList(0);
}

void YDBKSearchViewController::ask(int page, Answer answer) {
    BaiKeNetworkService::shareNetworkService().getYDJGListWithKeyword(gjz_, std::to_string(page),
                                                                       std::string(kPageSize), std::move(answer));
}

void YDBKSearchViewController::open(const YDBKItemModel& row) {
    auto* nav = navigationController();
    if (!nav) return;
    // An absent kind becomes "" and so matches neither branch, which leaves the tap without
    // effect.
    const std::string kind = row.YDLB.value_or("");
    if (kind == "1") {
        auto sports = std::make_shared<YDBKFLViewController>();
        sports->setYDBH(row.YDBH);
        sports->setBarTitle(row.MC.value_or(""));
        nav->pushViewController(sports, true);
    } else if (kind == "2") {
        auto page = std::make_shared<YDBKDetailViewController>();
        page->setYDXXBH(row.YDBH);
        page->setBarTitle(row.MC.value_or(""));
        nav->pushViewController(page, true);
    }
}
