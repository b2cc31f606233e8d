/*
 * Fetches one symptom's record by its number and, when the reply holds one, puts a ZZBKDetailVIew
 * and the share bar on the page. buildViews sets the title and colours and starts the request; the
 * callback either reports the failure and stops, or ends the busy display and calls showRecord.
 * detailView_ stays null until then.
 */
#include "encyclopedia/detail/ZZBKDetailViewController.h"

#include "encyclopedia/data/BaiKeNetworkService.h"

namespace {
const pf::Color kZZBKDetailPageColour = pf::Color::rgb(235, 235, 235);
}  // namespace

ZZBKDetailViewController::ZZBKDetailViewController()
    : EncyDetailViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}, {kCollectType, kShareType}) {}

void ZZBKDetailViewController::buildViews() {
    setBarTitle(ZZMC_.value_or(""));
    view()->setBackgroundColor(kZZBKDetailPageColour);
    contentView()->setBackgroundColor(kZZBKDetailPageColour);
    showBusy(BusyText::Loading);
    BaiKeNetworkService::shareNetworkService().getZZXXModelWithZZXXBH(
        ZZBH_, handles_.bind([this](ServiceResult<SymptomDetail> result) {
            const SymptomDetail* record = result.value();
            if (!record) return showLoadFailure(result);
            hideBusy();
            showRecord(*record);
        }));
}

void ZZBKDetailViewController::showRecord(const SymptomDetail& record) {
    const pf::Rect area = contentView()->bounds();
    // Leaves the share bar's height free at the foot, so that the bar doesn't cover the end of the
    // scrolling text.
    detailView_ = std::make_shared<ZZBKDetailVIew>(
        pf::Rect(0, 0, area.width(), area.height() - EncyShareView::kHeight), record);
    detailView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(detailView_);
    addShareBar(flagOf(record.IsSC), ZZMC_.value_or(""));
}
