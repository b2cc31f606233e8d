/*
 * Loads one gene article by its number and shows it as sections above the share bar. The bar title
 * is fixed in the constructor, so the article's own title goes to the detail view and the share
 * bar instead. buildViews starts the request, and its callback ends in showArticle or in the load
 * failure display.
 */
#include "encyclopedia/detail/JYBKKPDetailViewController.h"

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "screens/Theme.h"

JYBKKPDetailViewController::JYBKKPDetailViewController()
    : EncyDetailViewController(ScreenBar{.title = "基因百科", .stackBar = ScreenBar::StackBar::Shown},
                               {kCollectType, kShareType}) {}

void JYBKKPDetailViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    if (!JYKPBH_) return;
    showBusy(BusyText::Loading);
    BaiKeNetworkService::shareNetworkService().getJYJBXXModelWithJYKPBH(
        JYKPBH_, handles_.bind([this](ServiceResult<GeneArticle> result) {
            const GeneArticle* article = result.value();
            if (!article) return showLoadFailure(result);
            hideBusy();
            showArticle(*article);
        }));
}

void JYBKKPDetailViewController::showArticle(const GeneArticle& article) {
    const pf::Rect area = contentView()->bounds();
    // The view copies titles and texts into its own members while it is constructed, so it does
    // not need the article afterwards.
    detailView_ = std::make_shared<JYBKKPDetailView>(pf::Rect(0, 0, area.width(), area.height() - EncyShareView::kHeight),
                                                     article.JYKPMXList.JYKPMXModel,
                                                     JYKPMC_.value_or(""));
    detailView_->setBackgroundColor(theme::kScreenBackground);
    detailView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(detailView_);
    addShareBar(flagOf(article.IsSC), JYKPMC_.value_or(""));
}
