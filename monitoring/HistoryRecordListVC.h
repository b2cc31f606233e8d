#pragma once
// 历史记录 of a member's blood pressure and heart rate (see ReadingHistoryScreen). A valid
// row's edit button asks, in a sheet titled 作废提示 with the time of the tap, whether to
// void the reading; 作废 voids it through the service, 取消 changes nothing. The charts are
// 血压 (systolic and diastolic lines over the bands 90-140 and 60-90, 0 to 240 mmHg) and 心率
// (one line over the band 60-100, 0 to 160 beats per minute).
#include "monitoring/ReadingHistoryScreen.h"
#include "platform/gfx/AttributedString.h"

class HistoryRecordListVC : public ReadingHistoryScreen<BloodPressureSyncKind> {
public:
    static constexpr const char* kVoidTitle = "作废提示";
    static constexpr const char* kVoidMessage = "如果不是本人数据，或者设备连接异常，导致数据不可用，请作废数据。";

    std::string className() const override { return "HistoryRecordListVC"; }

    void editViewClickOnBloodRecordCell(BloodRecordCell& cell, pf::Button& childView) override;
    static pf::AttributedString changeTitleColorAndAlignmentMainString(const std::string& main,
                                                                       const std::string& contain);
    void delteCellDataWithCell(BloodRecordCell& cell);

    std::vector<std::string> KUVChart_xLableArray(KUVChart& chart) override;
    std::vector<pf::Array> KUVChart_yValueArray(KUVChart& chart) override;
    std::optional<Range> KUVChartChooseRangeInLineChart(KUVChart& chart) override;
    std::optional<Range> KUVChartMarkRangeInLineChart(KUVChart&) override { return Range{100, 60}; }
    std::optional<groupRange> KUVGroupChartMarkRangeInLineChart(KUVChart&) override {
        return groupRange{{140, 90}, {90, 60}};
    }
    std::optional<std::vector<pf::Color>> KUVChart_ColorArray(KUVChart& chart) override;

    KUVChart* bloodChartView() const { return firstChart(); }
    KUVChart* heartRateView() const { return secondChart(); }

protected:
    std::string cellIdentifier() const override { return "cellHis"; }
    void fillCell(BloodRecordCell& cell, const Reading& reading) override { cell.updateCellUIWithModel(reading); }
    void setUpCharts(KUVChart& first, KUVChart& second) override;
};
