#pragma once
// 历史记录 of a member's blood sugar (see ReadingHistoryScreen). Each valid row's edit
// button opens the kind pop-up (空腹 / 餐后 / 作废) over the row, the reading's kind
// selected; a choice re-classifies or voids the reading through the service. The charts
// are 空腹 (fasting readings, band 3.9-6.1) and 餐后2小时 (every other kind, band
// 5.6-7.8), 0 to 14 mmol/L.
#include "monitoring/BloodSugarPop.h"
#include "monitoring/ReadingHistoryScreen.h"

class BloodSugarHistoryDataVC : public ReadingHistoryScreen<BloodSugarSyncKind>, public BloodSugarPopDelegate {
public:
    std::string className() const override { return "BloodSugarHistoryDataVC"; }

    void editViewClickOnBloodRecordCell(BloodRecordCell& cell, pf::Button& childView) override;
    void updateBloodSugarCell(BloodRecordCell& cell, std::int64_t indexNumber) override;
    void changeMeasureTimeWithCell(BloodRecordCell& cell, std::int64_t selecterIndex);

    std::vector<std::string> KUVChart_xLableArray(KUVChart& chart) override;
    std::vector<pf::Array> KUVChart_yValueArray(KUVChart& chart) override;
    std::optional<Range> KUVChartChooseRangeInLineChart(KUVChart&) override { return Range{14, 0}; }
    std::optional<Range> KUVChartMarkRangeInLineChart(KUVChart& chart) override;
    std::optional<std::vector<pf::Color>> KUVChart_ColorArray(KUVChart&) override;

    KUVChart* emptyStomachView() const { return firstChart(); }
    KUVChart* afterDinnerView() const { return secondChart(); }

protected:
    std::string cellIdentifier() const override { return "cellBloodSugar"; }
    void fillCell(BloodRecordCell& cell, const Reading& reading) override {
        cell.updateBloodSugarCellUIWithModel(reading);
    }
    void setUpCharts(KUVChart& first, KUVChart& second) override;

private:
    std::vector<Reading> chartReadings(KUVChart& chart) const;

    // The reading the pop-up is open for, as it was before the choice.
    std::optional<ReadingChange<BloodSugarSyncKind>::Before> before_;
};
