/*
 * Supplies the request and the tap action for a paged list of one category's sports, with a search
 * bar on top. The category's number must be set before the views are built, because adding the
 * list already asks for page 1.
 */
#include "encyclopedia/exam_nutrition_sport/YDBKFLViewController.h"

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "platform/ui/NavigationController.h"

void YDBKFLViewController::buildViews() {
    search_ = std::make_unique<ydbk::SportSearchBar>(*this);
    addList(ydbk::kSearchHeight);
    contentView()->addSubview(search_->bar);
}

void YDBKFLViewController::ask(int page, Answer answer) {
    BaiKeNetworkService::shareNetworkService().getYDInfoListWithYDBH(YDBH_, std::to_string(page),
                                                                      std::string(kPageSize), std::move(answer));
}

void YDBKFLViewController::open(const YDBKItemModel& row) {
    auto* nav = navigationController();
    // Outside a navigation stack a tap does nothing.
    if (!nav) return;
    auto page = std::make_shared<YDBKDetailViewController>();
    page->setYDXXBH(row.YDBH);
    page->setBarTitle(row.MC.value_or(""));
    nav->pushViewController(page, true);
}
