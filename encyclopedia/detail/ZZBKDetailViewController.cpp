#include "encyclopedia/detail/ZZBKDetailViewController.h"

#include "encyclopedia/data/BaiKeNetworkService.h"

namespace {
const pf::Color kPageColour = pf::Color::rgb(235, 235, 235);
}  // namespace

ZZBKDetailViewController::ZZBKDetailViewController()
    : EncyDetailViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}, {kCollectType, kShareType}) {}

void ZZBKDetailViewController::buildViews() {
    setBarTitle(ZZMC_.value_or(""));
    view()->setBackgroundColor(kPageColour);
    contentView()->setBackgroundColor(kPageColour);
    showBusy(BusyText::Loading);
    BaiKeNetworkService::shareNetworkService().getZZXXModelWithZZXXBH(
        ZZBH_,
        handles_.bind([this](const pf::HttpResponse&, const pf::Bytes& data) {
            hideBusy();
            if (auto record = BaiKeNetworkService::readDetailRecord(data, "GetZZXXModel", "ZZXXModel"))
                return showRecord(*record);
            toast(kNetworkFailure);
        }),
        handles_.bind([this](const pf::HttpError&, const pf::HttpResponse*) {
            hideBusy();
            toast(kNetworkFailure);
        }));
}

void ZZBKDetailViewController::showRecord(const pf::Value& record) {
    const pf::Rect area = contentView()->bounds();
    detailView_ = std::make_shared<ZZBKDetailVIew>(
        pf::Rect(0, 0, area.width(), area.height() - EncyShareView::kHeight), &record);
    detailView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(detailView_);
    addShareBar(flagOf(record.get("IsSC")), ZZMC_.value_or(""));
}
