/*
 * Supplies what is particular to blood sugar on the general reading page: the header, the chart's
 * values, the tip and the two pages it opens. A reading added on the entry page and a kind changed
 * in the header both go on to sync(), and nothing happens while that is null.
 */
#include "monitoring/BloodSugarViewController.h"

#include "monitoring/BloodSugarHistoryDataVC.h"
#include "platform/ui/NavigationController.h"
#include "doors/ReadingDoors.h"

std::shared_ptr<pf::View> BloodSugarViewController::createHeader() {
    topView_ = std::make_shared<BloodSugarRoundView>();
    topView_->onQuestion = [this](const std::string& item) {
        if (auto* nav = navigationController()) reading_doors::installed().openInterpretation(*nav, item);
    };
    topView_->setDelegate(this);
    return topView_;
}

void BloodSugarViewController::showNewest(const BloodSugarModel& newest) {
    const ReadingMember member = info() ? ReadingMember::of(*info()) : ReadingMember{};
    // The header gets its own copy, so it does not depend on the caller's reading staying alive. A
    // reading without a row id is passed as null, which shows the no-reading state.
    topView_->loadDataWithModel(newest.mainKey() ? std::make_shared<BloodSugarModel>(newest) : nullptr, member);
}

std::string BloodSugarViewController::tipText() const {
    return "温馨提示:\n       绿色区域表示空腹血糖正常范围值3.9-6.1 mmol/L\n"
           "       蓝色区域表示餐后血糖正常范围值5.6-7.8 mmol/L";
}

std::vector<pf::Array> BloodSugarViewController::KUVChart_yValueArray(KUVChart&) {
    pf::Array values;
    // The readings are walked backwards, so a, b, c reach the chart as c, b, a. A missing value
    // becomes an empty text and keeps its place; the second array stays empty.
    for (auto it = lastNineArray().rbegin(); it != lastNineArray().rend(); ++it) {
        values.push_back(pf::Value(it->measure().value_or("")));
    }
    return {values, pf::Array{}};
}

void BloodSugarViewController::addBloodSugarDataSuccess() {
    if (sync()) sync()->addReadingSuccess();
}

void BloodSugarViewController::bloodSugarChangeMeasureTime(std::int64_t measureTime,
                                                           const std::shared_ptr<BloodSugarModel>& model) {
    if (sync() && model) sync()->changeMeasureTime(measureTime, *model);
}

void BloodSugarViewController::openHistory() {
    auto history = std::make_shared<BloodSugarHistoryDataVC>();
    history->setCYBH(CYBH());
    history->setGXBH(GXBH());
    history->cancelCellDataBlock(handles_.bind(this, &BloodSugarViewController::addBloodSugarDataSuccess));
    navigationController()->pushViewController(history, true);
}

void BloodSugarViewController::openEntry() {
    auto entry = std::make_shared<BloodSugarHandWritingViewController>();
    // This pointer shares the page's ownership but points at its delegate base, so the entry
    // page's weak reference expires together with this page. shared_from_this requires the page to
    // be held by a shared_ptr already.
    entry->setAddDelegate(std::weak_ptr<AddBloodSugarSuccessDelegate>(
        std::shared_ptr<AddBloodSugarSuccessDelegate>(shared_from_this(), static_cast<AddBloodSugarSuccessDelegate*>(this))));
    entry->setCYBH(CYBH());
    entry->setGXBH(GXBH());
    navigationController()->pushViewController(entry, true);
}
