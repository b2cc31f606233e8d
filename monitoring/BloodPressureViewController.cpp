/*
 * Supplies the blood-pressure parts of the shared reading page: the dial header, the chart lines,
 * the tip and the screens behind its two buttons. createHeader has to run before showNewest, which
 * fills the dial made there. The history and entry screens get CYBH and GXBH before they are
 * pushed, and both report back through addBloodPressureDataSuccess, which passes the news to
 * sync().
 */
#include "monitoring/BloodPressureViewController.h"

#include "monitoring/HistoryRecordListVC.h"
#include "screens/Theme.h"
#include "monitoring/MonitoringArtwork.h"
#include "platform/ui/NavigationController.h"
#include "doors/ReadingDoors.h"

std::shared_ptr<pf::View> BloodPressureViewController::createHeader() {
    topView_ = std::make_shared<RoundCircleView>();
    topView_->onQuestion = [this](const std::string& item) {
        if (auto* nav = navigationController()) reading_doors::installed().openInterpretation(*nav, item);
    };
    topView_->setBackgroundColor(theme::kScreenBackground);
    return topView_;
}

// A newest without a main key stands for no reading and reaches the dial as null; otherwise the
// dial gets a copy.
void BloodPressureViewController::showNewest(const BloodpressureModel& newest) {
    const ReadingMember member = info() ? ReadingMember::of(*info()) : ReadingMember{};
    topView_->loadDataWithModel(newest.mainKey() ? std::make_shared<BloodpressureModel>(newest) : nullptr, member);
}

std::string BloodPressureViewController::tipText() const {
    return "温馨提示:\n       绿色区域表示收缩压(高压)正常范围值90-140mmHg\n"
           "       蓝色区域表示舒张压(低压)正常范围值60-90mmHg ";
}

// Walks lastNineArray backwards, so its last element is charted first. A missing pressure becomes
// an empty text instead of being skipped, which keeps position i of both arrays on the same
// reading.
std::vector<pf::Array> BloodPressureViewController::KUVChart_yValueArray(KUVChart&) {
    pf::Array systolic, diastolic;
    for (auto it = lastNineArray().rbegin(); it != lastNineArray().rend(); ++it) {
        systolic.push_back(pf::Value(it->systolic().value_or("")));
        diastolic.push_back(pf::Value(it->diastolic().value_or("")));
    }
    return {systolic, diastolic};
}

void BloodPressureViewController::addBloodPressureDataSuccess() {
    if (sync()) sync()->addReadingSuccess();
}

void BloodPressureViewController::openHistory() {
    auto history = std::make_shared<HistoryRecordListVC>();
    history->setCYBH(CYBH());
    history->setGXBH(GXBH());
    history->cancelCellDataBlock(handles_.bind(this, &BloodPressureViewController::addBloodPressureDataSuccess));
    navigationController()->pushViewController(history, true);
}

void BloodPressureViewController::openEntry() {
    auto entry = std::make_shared<BloodPressureHandwritingViewController>();
    // The aliasing shared_ptr shares the page's ownership but points at its delegate base. Handed
    // over as a weak_ptr, it does not keep the page alive.
    entry->setAddDelegate(std::weak_ptr<AddBloodPressureDelegate>(
        std::shared_ptr<AddBloodPressureDelegate>(shared_from_this(), static_cast<AddBloodPressureDelegate*>(this))));
    entry->setCYBH(CYBH());
    entry->setGXBH(GXBH());
    navigationController()->pushViewController(entry, true);
}
