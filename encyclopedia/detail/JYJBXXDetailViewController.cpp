/*
 * Requests one gene disease record and places its three-section view above the share bar.
 * buildViews sets the title and sends the request; the callback passes a record on to showRecord,
 * or the whole result to showLoadFailure.
 */
#include "encyclopedia/detail/JYJBXXDetailViewController.h"

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "screens/Theme.h"

JYJBXXDetailViewController::JYJBXXDetailViewController()
    : EncyDetailViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}, {kCollectType, kShareType}) {}

void JYJBXXDetailViewController::buildViews() {
    setBarTitle(JYJBMC_.value_or(""));
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    if (!JYJBBH_) return;
    showBusy(BusyText::Loading);
    // The number is read once, here. A later setJYJBBH does not reload the page, yet entryNumber
    // would report the new value beside the old record.
    BaiKeNetworkService::shareNetworkService().getJYJBXXModelWithJYJBBH(
        JYJBBH_, handles_.bind([this](ServiceResult<GeneDiseaseDetail> result) {
            const GeneDiseaseDetail* record = result.value();
            if (!record) return showLoadFailure(result);
            hideBusy();
            showRecord(*record);
        }));
}

void JYJBXXDetailViewController::showRecord(const GeneDiseaseDetail& record) {
    const pf::Rect area = contentView()->bounds();
    // The height leaves EncyShareView::kHeight free at the foot for the bar added below.
    detailView_ =
        std::make_shared<JYJBXXDetailView>(pf::Rect(0, 0, area.width(), area.height() - EncyShareView::kHeight), record);
    detailView_->setBackgroundColor(theme::kScreenBackground);
    detailView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(detailView_);
    addShareBar(flagOf(record.IsSC), JYJBMC_.value_or(""));
}
