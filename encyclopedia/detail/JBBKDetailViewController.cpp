/*
 * Fetches one disease record by its number and, once the reply arrives, fills the page with the
 * record's view and the share bar. Both the number and the name are read in buildViews, so they
 * have to be set before it runs. The callback then takes one of two paths: the load failure
 * display, or showRecord.
 */
#include "encyclopedia/detail/JBBKDetailViewController.h"

#include "encyclopedia/data/BaiKeNetworkService.h"

namespace {
const pf::Color kContentColour = pf::Color::rgb(238, 239, 239);
}  // namespace

JBBKDetailViewController::JBBKDetailViewController()
    : EncyDetailViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}, {kCollectType, kShareType}) {}

void JBBKDetailViewController::buildViews() {
    setBarTitle(JBMC_.value_or(""));
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    if (!JBBH_) return;
    // Comes after the number check, since without a request no reply would arrive to call
    // hideBusy.
    showBusy(BusyText::Loading);
    BaiKeNetworkService::shareNetworkService().getJBXXModelWithJBBH(
        JBBH_, handles_.bind([this](ServiceResult<DiseaseDetail> result) {
            const DiseaseDetail* record = result.value();
            if (!record) return showLoadFailure(result);
            hideBusy();
            showRecord(*record);
        }));
}

void JBBKDetailViewController::showRecord(const DiseaseDetail& record) {
    const pf::Rect area = contentView()->bounds();
    detailView_ =
        std::make_shared<JBBKDetailView>(pf::Rect(0, 0, area.width(), area.height() - EncyShareView::kHeight), record);
    detailView_->setBackgroundColor(kContentColour);
    // Flexible width and height keep the strip of EncyShareView::kHeight below the view constant
    // when the content view resizes.
    detailView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(detailView_);
    addShareBar(flagOf(record.IsSC), JBMC_.value_or(""));
}
