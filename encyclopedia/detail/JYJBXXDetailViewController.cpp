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
    BaiKeNetworkService::shareNetworkService().getJYJBXXModelWithJYJBBH(
        JYJBBH_, handles_.bind([this](ServiceResult<pf::Value> result) {
            const pf::Value* value = result.value();
            if (!value) return showFailure(result);
            hideBusy();
            const pf::Value* record = value->get("JYJBXX");
            showRecord(record && record->isDict() ? record : nullptr);
        }));
}

void JYJBXXDetailViewController::showRecord(const pf::Value* record) {
    const pf::Rect area = contentView()->bounds();
    detailView_ =
        std::make_shared<JYJBXXDetailView>(pf::Rect(0, 0, area.width(), area.height() - EncyShareView::kHeight), record);
    detailView_->setBackgroundColor(theme::kScreenBackground);
    detailView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(detailView_);
    addShareBar(flagOf(record ? record->get("IsSC") : nullptr), JYJBMC_.value_or(""));
}
