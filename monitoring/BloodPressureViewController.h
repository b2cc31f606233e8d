#pragma once
// 血压: the blood-pressure page of one family member (see ReadingMainPage). Its dial shows
// the newest valid reading's grade; the chart draws systolic and diastolic pressure over
// their normal bands (90-140 green, 60-90 blue), 0 to 240 mmHg. The history button opens
// HistoryRecordListVC, the entry button BloodPressureHandwritingViewController.
#include <memory>

#include "monitoring/BloodPressureHandwritingViewController.h"
#include "monitoring/ReadingMainPage.h"
#include "monitoring/RoundCircleView.h"
#include "platform/core/WeakHandles.h"

class BloodPressureViewController : public ReadingMainPage<BloodPressureSyncKind>, public AddBloodPressureDelegate {
public:
    static constexpr const char* kTitle = "血压";
    BloodPressureViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "BloodPressureViewController"; }

    void addBloodPressureDataSuccess() override;
    std::vector<pf::Array> KUVChart_yValueArray(KUVChart& chart) override;
    // Answered, though the chart draws it only with a single line.
    std::optional<Range> KUVChartMarkRangeInLineChart(KUVChart&) override { return Range{135, 65}; }

    RoundCircleView* topView() const { return topView_.get(); }

protected:
    std::string pageTitle() const override { return kTitle; }
    std::shared_ptr<pf::View> createHeader() override;
    void showNewest(const BloodpressureModel& newest) override;
    std::string tipText() const override;
    std::string unit() const override { return "mmHg"; }
    std::string kindWord() const override { return "血压"; }
    Range axis() const override { return {240, 0}; }
    groupRange bands() const override { return {{140, 90}, {90, 60}}; }
    int tipLines() const override { return 0; }
    void openHistory() override;
    void openEntry() override;

private:
    std::shared_ptr<RoundCircleView> topView_;
    pf::WeakHandles handles_{this};
};
